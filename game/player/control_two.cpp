#include "game/player/control_two.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "game/common/finger_drag.h"
#include "game/common/ragdoll.h"
#include "game/game_flow/game_manager.h"
#include "game/game_flow/globals.h"

namespace scurry::game {

namespace {

/// Degrees per radian, to the digits the turn is worked out with.
constexpr float kDegrees = 57.29578f;

}  // namespace

void ControlTwo::registerType(ComponentRegistry& registry) {
    registry.add<ControlTwo>("ControlTwo", "Player")
        .summary(
            "swipe steering, in place of the stick: while a finger is down anywhere on the screen, the "
            "mouse faces the way from where it went down to where it is now and runs that way at "
            "`moveSpeed`; lifted, it stops. Drives the `Rigidbody` on its own object")
        .field("damp", &ControlTwo::damp, "")
        .unit("s")
        .unread()
        .field("gameActive", &ControlTwo::gameActive, "")
        .unread()
        .field("rotationSpeed", &ControlTwo::rotationSpeed, "")
        .unit("degrees/s")
        .unread()
        .field("moveSpeed", &ControlTwo::moveSpeed, "running speed while the finger is down")
        .unit("m/s")
        .within(0, kFastestSpeed)
        .field("cam1", &ControlTwo::cam1, "a `VirtualCamera`")
        .unread();
}

void ControlTwo::update() {
    // Out of play nothing is read: a finger lifted meanwhile goes unseen and the mouse keeps its velocity.
    if (const Globals* globals = globalsOf(*this); globals && globals->isGameActive) {
        Control();
    }
}

void ControlTwo::Control() {
    const Input* input = require(engine().services().find<Input>(), "the input service");
    if (!input) {
        return;
    }
    // A limp mouse (G goes limp without a cat, so play goes on) is steered no more.
    if (const Rigidbody* body = playerRigidbody_.get(); body && isLimpRoot(*body)) {
        return;
    }
    if (FingerDrag{firstPressPos, secondPressPos, currentSwipe, pressed}.follow(*input)) {
        Rigidbody* body = require(playerRigidbody_, "playerRigidbody");
        if (!body) {
            return;
        }
        body->setVelocity(Vec3(0.0f));
    }
    if (pressed) {
        // Measured from where the finger went down, not from the last frame: dragging back past that
        // point turns the mouse right round. A finger held still gives atan2(0, 0) = 0: it runs to +z.
        const float yaw = std::atan2(currentSwipe.x, currentSwipe.y) * kDegrees;
        transform().setRotation(fromEuler(Vec3(0.0f, yaw, 0.0f)));
        Rigidbody* body = require(playerRigidbody_, "playerRigidbody");
        if (!body) {
            return;
        }
        // Written every frame the finger is down, so gravity and collisions only act between frames.
        body->setVelocity(transform().forward() * moveSpeed);
    }
}

void ControlTwo::WinScenario() {
    log().info("winn");
}

void ControlTwo::LoseScenario() {
    log().info("lose");
}

}  // namespace scurry::game
