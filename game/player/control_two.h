#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/player/mouse_steering.h"

namespace scurry {
class Animator;
class AudioSource;
class ComponentRegistry;
class Rigidbody;
class VirtualCamera;
}  // namespace scurry

namespace scurry::game {

/// Swipe steering: the mouse steered by a finger anywhere on the screen, without the stick. While the
/// finger is down the mouse faces the way from where it went down to where it is now and runs that way
/// at `moveSpeed`; lifted, the mouse stops. It only acts while a level is in play, sets the body's
/// velocity itself instead of pushing it, and leaves the walk animation alone.
///
/// It hears the hub's win and loss but only logs them: unlike the stick's mouse, a win stores no level.
class ControlTwo : public MouseSteering {
public:
    /// Where the current drag began (unit: px, origin bottom-left).
    Vec2 firstPressPos{0.0f};
    /// Where the pointer was last seen in the current drag (unit: px).
    Vec2 secondPressPos{0.0f};
    /// secondPressPos − firstPressPos; of length 1 or zero while the finger is down.
    Vec2 currentSwipe{0.0f};
    /// The finger is down.
    bool pressed = false;

    static void registerType(ComponentRegistry& registry);

    void update() override;

    /// Reads this frame's pointer: a press starts a drag, a release ends it and stops the mouse, and
    /// while the finger is down the mouse turns and runs. Called every frame while a level is in play.
    void Control();

    void WinScenario() override;
    void LoseScenario() override;
};

}  // namespace scurry::game
