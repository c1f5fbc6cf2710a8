#pragma once

// The shipped level scene with Level1 loaded, by default on a 1080 × 1920 phone screen (one canvas
// unit per pixel), with the finger played by the test one frame at a time.

#include <functional>
#include <string>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/rect_transform.h"
#include "game/game_flow/globals.h"
#include "game/player/floating_joystick.h"
#include "game/player/player_controller.h"
#include "session/game_session.h"
#include "tests/support/finger_source.h"
#include "tests/support/scene_geometry.h"
#include "tests/support/temp_folder.h"

namespace scurry::game {

class ShippedLevel {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    /// `level`, when given, is played in place of the stored level, as `scurry --level` plays it.
    explicit ShippedLevel(Vec2 screen = Vec2(1080.0f, 1920.0f), std::string level = {})
        : level_(std::move(level)) {
        session.input().setScreenSize(screen);
        session.inputSystem().setSource(&finger);
        if (session.start("Game")) {
            session.runFrames(2, kFrame);
        }
        Scene& scene = *session.engine().scene();
        mouse = scene.findObjectOfType<PlayerController>();
        stick = scene.findObjectOfType<FloatingJoystick>();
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

    /// The session's globals: fresh with each level.
    Globals& globals() { return session.globals(); }
    void play(bool control, bool inPlay) {
        globals().playerControlActive = control;
        globals().isGameActive = inPlay;
    }
    float walkSpeed() { return mouse->animator()->getFloat("speed"); }
    /// The mouse's yaw in degrees, in (-180, 180].
    float yaw() const { return test_support::yawOf(mouse->object()); }

    std::string level_;
    test_support::TempFolder data;
    GameSession session{SessionOptions{SCURRY_SOURCE_DIR "/assets", data.path(), 1, false, level_}};
    test_support::FingerSource finger;
    PlayerController* mouse = nullptr;
    FloatingJoystick* stick = nullptr;
};

}  // namespace scurry::game
