#include "game/player/player_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/settings_store.h"
#include "game/common/ragdoll.h"
#include "game/game_flow/game_manager.h"
#include "game/game_flow/globals.h"
#include "game/game_flow/wallet.h"

namespace scurry::game {

namespace {
/// The largest `moveSpeed`: the shipped mouse (1 kg, drag 8) then runs at about 9 m/s, within the
/// pace that keeps a body from passing through the floor in one step (kFastestSpeed).
constexpr double kFastestDrive = 0.08;
}  // namespace

void PlayerController::registerType(ComponentRegistry& registry) {
    registry.add<PlayerController>("PlayerController", "Player")
        .field("damp", &PlayerController::damp,
               "damping of the walk animation's \"speed\", which follows the stick in about a tenth of it")
        .unit("s")
        .field("gameActive", &PlayerController::gameActive, "")
        .unread()
        .field("rotationSpeed", &PlayerController::rotationSpeed, "")
        .unit("degrees/s")
        .unread()
        .field("moveSpeed", &PlayerController::moveSpeed,
               "scales the driving force: 0.035 runs a mouse of 1 kg and drag 8 at about 4 m/s, 0.08 at about 9")
        .unit("×")
        .within(0, kFastestDrive)
        .field("cam1", &PlayerController::cam1, "a `VirtualCamera`")
        .unread();
}

void PlayerController::Control(Vec2 speed, Vec2 direction) {
    const Globals* globals = globalsOf(*this);
    if (!globals) {
        return;
    }
    if (globals->playerControlActive) {
        stickDirection = Vec3(direction.x, 0.0f, direction.y);
        if (!Move(speed)) {
            return;
        }
        Rotation();
    }
    // Let go while the level is in play, the walk stops at once rather than winding down.
    if (aboutZero(speed) && globals->isGameActive) {
        if (Animator* walk = require(animator_, "animator")) {
            walk->setFloat("speed", 0.0f);
        }
    }
}

bool PlayerController::Move(Vec2 speed) {
    Rigidbody* body = require(playerRigidbody_, "playerRigidbody");
    // A limp mouse (G goes limp without a cat, so play goes on) is steered no more.
    if (!body || isLimpRoot(*body)) {
        return false;
    }
    const float frame = engine().time().deltaTime;
    if (aboutZero(speed)) {
        // All three axes: the mouse stops falling and sliding too.
        body->setVelocity(Vec3(0.0f));
    } else {
        // Any deflection drives with the same force; drag and mass set the top speed.
        body->addForce(transform().forward() * (kDriveForce * moveSpeed * frame));
    }
    Animator* walk = require(animator_, "animator");
    if (!walk) {
        return false;
    }
    const float deflection = std::min(glm::length(Vec3(speed, 0.0f)), 1.0f);
    walk->setFloat("speed", deflection, damp, 10.0f * frame);
    return true;
}

void PlayerController::Rotation() {
    // The stick's x over its y gives the angle from screen up. A stick straight to the side divides by
    // zero: the quotient is an infinity and the arc tangent a quarter turn, which is what is wanted.
    float angle = aboutZero(stickDirection) ? 0.0f : std::atan(stickDirection.x / stickDirection.z) * 180.0f;
    // 3.14 rather than pi, as the mouse has always turned: a hair more than the stick, 90.04565 degrees
    // for a quarter turn.
    angle /= 3.14f;
    const float yaw = stickDirection.z < 0.0f ? angle + 180.0f : angle;
    transform().setRotation(fromEuler(Vec3(0.0f, yaw, 0.0f)));
}

void PlayerController::WinScenario() {
    Globals* globals = globalsOf(*this);
    if (!globals) {
        return;
    }
    globals->currentLevelIndex += 1;
    // The number in memory is not wrapped: after the last level it stays one past LevelCount until the
    // next level load reads the stored 1.
    const int next = globals->currentLevelIndex > globals->LevelCount ? 1 : globals->currentLevelIndex;
    if (auto* settings = require(engine().services().find<SettingsStore>(), "the settings store")) {
        storeWin(*settings, *globals, next);
    }
    log().info("winn");
}

void PlayerController::LoseScenario() {
    log().info("lose");
}

}  // namespace scurry::game
