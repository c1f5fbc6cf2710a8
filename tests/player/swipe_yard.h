#pragma once

// The level scene playing the "Swipe Yard" instead of the stored level, on a 1080 × 1920 phone screen,
// with the finger played by the test one frame at a time (or by an input source the test sets).

#include <functional>
#include <string>

#include "app/game_session.h"
#include "engine/assets/resource_store.h"
#include "engine/physics/rigidbody.h"
#include "game/game_flow/game_manager.h"
#include "game/game_flow/globals.h"
#include "game/game_flow/level_manager.h"
#include "game/player/control_two.h"
#include "tests/support/finger_source.h"
#include "tests/support/temp_folder.h"

namespace scurry::game {

class SwipeYard {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kYard = "Swipe Yard";

    explicit SwipeYard(Vec2 screen = Vec2(1080.0f, 1920.0f)) {
        Globals::reset();
        session.input().setScreenSize(screen);
        session.inputSystem().setSource(&finger);
        if (!session.start("Game")) {
            return;
        }
        // The level scene plays the yard in place of the stored level, as `scurry --level` does; a
        // third of a second lets the mouse settle on the floor.
        session.runFrames(20, kFrame);
        Scene& scene = *session.engine().scene();
        if (LevelManager* levels = scene.findObjectOfType<LevelManager>()) {
            yard = levels->LevelsPrefab.get();
        }
        mouse = scene.findObjectOfType<ControlTwo>();
        hamster = scene.find("Hamster");
    }

    /// Runs a frame in which `act` happens to the input first.
    void frame(std::function<void(Input&)> act = {}) {
        finger.next = std::move(act);
        session.runFrames(1, kFrame);
    }
    void framesFor(float seconds) { session.runFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
    void press(Vec2 at) {
        frame([at](Input& input) { input.pressPointer(at); });
    }
    void drag(Vec2 to) {
        frame([to](Input& input) { input.movePointer(to); });
    }
    void release() {
        frame([](Input& input) { input.releasePointer(input.pointerPosition()); });
    }
    void tap(Vec2 at) {
        frame([at](Input& input) {
            input.pressPointer(at);
            input.releasePointer(at);
        });
    }

    void play(bool inPlay) {
        Globals::playerControlActive = inPlay;
        Globals::isGameActive = inPlay;
    }
    Rigidbody& body() { return *mouse->playerRigidbody(); }
    /// The mouse's yaw in degrees, in (-180, 180].
    float yaw() const {
        const float y = mouse->transform().eulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
    void face(float degrees) { mouse->transform().setRotation(fromEuler(Vec3(0.0f, degrees, 0.0f))); }
    const Log& log() { return session.engine().log(); }

    test_support::TempFolder data;
    GameSession session{SessionOptions{SCURRY_SOURCE_DIR "/assets", data.path(), 1, false, kYard}};
    test_support::FingerSource finger;
    SceneObject* yard = nullptr;
    SceneObject* hamster = nullptr;
    ControlTwo* mouse = nullptr;
};

}  // namespace scurry::game
