/*
 * Walks one child hamster to a given point, driving its body and its walk animation together.
 * HamsterMovePosition stores the point, finds the animator and starts the routine, which then
 * calls steerToPoint once a frame until that reports arrival.
 */
#include "game/route/child_hamster.h"

#include "engine/anim/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "game/route/steer_to_point.h"

namespace scurry::game {

namespace {
constexpr float kStopDistance = 0.4f;
constexpr float kWalkSpeed = 1.0f;
}  // namespace

void ChildHamster::registerType(ComponentRegistry& registry) {
    registry.add<ChildHamster>("ChildHamster", "Route and finish")
        .summary(
            "a child hamster at the finish: walks to the finish point at 1 m/s and stops 0.4 m short; needs "
            "a "
            "`Rigidbody` and an `Animator` with a float \"speed\" on the same object");
}

void ChildHamster::HamsterMovePosition(SceneObject& finPoint) {
    finishPoint = &finPoint;
    animator = getComponent<Animator>();
    Animator* walk = require(animator, "animator");
    if (!walk) {
        return;
    }
    // Set before the routine starts, because a child already in range arrives within that call and
    // sets "speed" back to 0; the other order would leave it walking on the spot.
    walk->setFloat("speed", 1.0f);
    childHamsterMove();
}

Routine ChildHamster::childHamsterMove() {
    for (;;) {
        // Point and body are looked up again on each pass, since either may be gone after the wait
        // for the next frame.
        SceneObject* point = require(finishPoint, "finishPoint");
        Rigidbody* body = require(getComponent<Rigidbody>(), "the rigid body");
        if (!point || !body) {
            co_return;
        }
        if (steerToPoint(transform(), *body, point->transform().position(), kStopDistance, kWalkSpeed,
                         engine().time().deltaTime)) {
            break;
        }
        co_await nextFrame();
    }
    if (Animator* walk = require(animator, "animator")) {
        walk->setFloat("speed", 0.0f);
    }
}

}  // namespace scurry::game
