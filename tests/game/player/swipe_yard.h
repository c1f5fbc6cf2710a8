#pragma once

// The level scene playing the "Swipe Yard" instead of the stored level, on a 1080 × 1920 phone screen,
// with the finger played by the test one frame at a time (or by an input source the test sets).

#include <functional>
#include <string>

#include "engine/assets/resource_store.h"
#include "engine/physics/rigidbody.h"
#include "game/game_flow/game_manager.h"
#include "game/game_flow/globals.h"
#include "game/game_flow/level_manager.h"
#include "game/player/control_two.h"
#include "session/game_session.h"
#include "tests/support/scene_geometry.h"
#include "tests/support/shipped_level.h"

namespace scurry::game {

class SwipeYard : public ShippedLevel {
public:
    static constexpr const char* kYard = "Swipe Yard";

    explicit SwipeYard(Vec2 screen = Vec2(1080.0f, 1920.0f)) : ShippedLevel(screen, kYard) {
        // A third of a second in all lets the mouse settle on the floor.
        session.runFrames(18, kFrame);
        Scene& scene = *session.engine().scene();
        if (LevelManager* levels = scene.findObjectOfType<LevelManager>()) {
            yard = levels->LevelsPrefab.get();
        }
        mouse = scene.findObjectOfType<ControlTwo>();
        hamster = scene.find("Hamster");
    }

    void tap(Vec2 at) {
        frame([at](Input& input) {
            input.pressPointer(at);
            input.releasePointer(at);
        });
    }
    void play(bool inPlay) { ShippedLevel::play(inPlay, inPlay); }
    Rigidbody& body() { return *mouse->playerRigidbody(); }
    /// The mouse's yaw in degrees, in (-180, 180].
    float yaw() const { return test_support::yawOf(mouse->object()); }
    void face(float degrees) { mouse->transform().setRotation(fromEuler(Vec3(0.0f, degrees, 0.0f))); }
    const Log& log() { return session.engine().log(); }

    SceneObject* yard = nullptr;
    SceneObject* hamster = nullptr;
    ControlTwo* mouse = nullptr;
};

}  // namespace scurry::game
