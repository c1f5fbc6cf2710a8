/*
 * Sets off a platform's jump animation when its side is announced. `start` finds the Animator and
 * registers with the hub, and both callbacks go through `jumpOnSide`, which reads the platform's
 * position at that moment, so one moved across the centre line changes sides.
 */
#include "game/mechanics/platform_controller.h"

#include "engine/anim/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/core/transform.h"
#include "game/game_flow/game_manager.h"

namespace scurry::game {

void PlatformController::registerType(ComponentRegistry& registry) {
    registry.add<PlatformController>("PlatformController", "Mechanics")
        .summary(
            "a platform of the throw: sets its `Animator`'s trigger \"jump\" when the platform on its side "
            "(by the sign of its world x) goes up; needs an `Animator` on the same object")
        .needs<Animator>("needs an Animator on its object, with the trigger \"jump\"");
}

void PlatformController::start() {
    platformAnim = getComponent<Animator>();
    // Without an Animator it returns before registering, so no announcement reaches this platform.
    if (!require(platformAnim, "platformAnim")) {
        return;
    }
    GameManager* hub = hubOf(*this);
    if (!hub) {
        return;
    }
    hub->Add_LeftUpObserver(*this);
    hub->Add_RightUpObserver(*this);
}

void PlatformController::ThrowLeftPlatform() {
    jumpOnSide(-1.0f);
}

void PlatformController::ThrowRightPlatform() {
    jumpOnSide(1.0f);
}

void PlatformController::jumpOnSide(float side) {
    if (!(transform().position().x * side > 0.0f)) {
        return;
    }
    // Checked again because `platformAnim` is public and may have changed since `start`.
    if (Animator* animator = require(platformAnim, "platformAnim")) {
        animator->setTrigger("jump");
    }
}

}  // namespace scurry::game
