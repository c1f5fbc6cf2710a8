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

/// The mouse the player steers. The on-screen stick hands it its deflection and direction every frame:
/// while the player has control, the mouse faces the way the stick points and is driven forward by a
/// force while the stick is held; let go, it stops dead and keeps facing the same way. The walk
/// animation's "speed" follows the deflection.
///
/// It also takes part in the hub's win and loss notifications: a win stores the number of the next
/// level, wrapping to 1 after the last; a loss stores nothing.
class PlayerController : public MouseSteering {
public:
    /// What drives a mouse forward each frame, before moveSpeed and the frame's length: the force of
    /// one physics step (unit: N per second of frame).
    static constexpr float kDriveForce = 40000.0f;

    static void registerType(ComponentRegistry& registry);

    /// Called by the stick every frame with its deflection (length at most 1, zero while untouched) and
    /// its direction (x to the screen's right, y up the screen).
    void Control(Vec2 speed, Vec2 direction);

    /// The level advance.
    void WinScenario() override;
    void LoseScenario() override;

private:
    /// Drives or stops the body and sets the walk animation. False when the body is missing, which
    /// ends the stick's call there.
    bool Move(Vec2 speed);
    void Rotation();
};

}  // namespace scurry::game
