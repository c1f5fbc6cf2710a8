/*
 * Switches the hamster on the parent object between running and idle according to how near a cat
 * is. A cat entering the trigger starts a routine that measures the distance once a frame, and the
 * routine, not the trigger's exit, decides when the running stops.
 */
#include "game/enemies/hamster_area.h"

#include "engine/assets/component_registry.h"
#include "engine/core/transform.h"
#include "game/enemies/hamster_control.h"

namespace scurry::game {

namespace {

/// A cat further than this from the area lets the hamster stop running (unit: m).
constexpr float kSafeDistance = 3.5f;

}  // namespace

void HamsterArea::registerType(ComponentRegistry& registry) {
    registry.add<HamsterArea>("HamsterArea", "Enemies")
        .summary(
            "on a child of the hamster with a trigger collider: a \"cat\" entering it sets the parent's "
            "`HamsterControl` running until that cat is more than 3.5 m from this object");
}

void HamsterArea::onTriggerEnter(const TriggerEntry& entry) {
    if (!entry.otherHasTag("cat") || !entry.colliderObject) {
        return;
    }
    // Must be set before the routine is started, as its loop tests the flag first.
    checkActive = true;
    distanceCheck(entry.colliderObject);
    if (HamsterControl* running = hamster()) {
        running->currentBehaviour = HamsterControl::States::toEscape;
    }
}

Routine HamsterArea::distanceCheck(Ref<SceneObject> cat) {
    while (checkActive) {
        // Looked up again each frame, since the cat may be gone after a wait.
        SceneObject* chaser = require(cat, "the cat");
        if (!chaser) {
            co_return;
        }
        // At exactly 3.5 m the hamster keeps running.
        if (glm::distance(chaser->transform().position(), transform().position()) > kSafeDistance) {
            checkActive = false;
            if (HamsterControl* stopping = hamster()) {
                stopping->currentBehaviour = HamsterControl::States::Idle;
            }
        }
        co_await nextFrame();
    }
}

HamsterControl* HamsterArea::hamster() {
    const Transform* parent = transform().parent();
    return require(parent ? parent->object().getComponent<HamsterControl>() : nullptr,
                   "the parent's HamsterControl");
}

}  // namespace scurry::game
