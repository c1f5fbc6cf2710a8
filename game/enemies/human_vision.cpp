/*
 * Turns one sight search per update into the behaviour of the human on the parent object. Each
 * search first puts the human back to searching, then to escaping if the search finds a target, so
 * nothing carries over from the frame before. The physics world is fetched in start, which has to
 * run before the first search.
 */
#include "game/enemies/human_vision.h"

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/human_control.h"
#include "game/enemies/sight.h"

namespace scurry::game {

void HumanVision::registerType(ComponentRegistry& registry) {
    registry.add<HumanVision>("HumanVision", "Enemies")
        .field("viewRadius", &HumanVision::viewRadius, "how far it sees")
        .unit("m")
        .field("viewAngle", &HumanVision::viewAngle,
               "full width of what it sees; a target exactly at half of it is not seen")
        .unit("degrees")
        .within(0, 360)
        .field("targetMask", &HumanVision::targetMask, "where it looks for targets, `[\"Target\"]`")
        .field("obstacleMask", &HumanVision::obstacleMask, "what blocks sight, `[\"Obstacle\"]`");
}

void HumanVision::start() {
    physics_ = PhysicsWorld::of(engine());
}

void HumanVision::update() {
    FindVisibleTargets();
}

void HumanVision::FindVisibleTargets() {
    visibleTargets.clear();
    // Sight on an object without a human searches all the same.
    HumanControl* human = nullptr;
    if (const Transform* parent = transform().parent()) {
        human = parent->object().getComponent<HumanControl>();
    }
    // Set before the physics check, so a frame that cannot search leaves the human searching
    // instead of held in an earlier escape.
    if (human) {
        human->currentBehaviour = HumanControl::States::searching;
    }
    PhysicsWorld* physics = require(physics_, "the physics world");
    if (!physics) {
        return;
    }
    const Sight sight{viewRadius, viewAngle, targetMask, obstacleMask};
    // The search stands first in the condition: with the operands swapped, sight without a human
    // would never fill visibleTargets.
    if (seeTargets(*physics, transform(), sight, overlapping_, visibleTargets) > 0 && human) {
        human->currentBehaviour = HumanControl::States::escaping;
    }
}

}  // namespace scurry::game
