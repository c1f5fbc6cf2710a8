#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/game_flow/observers.h"

namespace scurry {
class ComponentRegistry;
}  // namespace scurry

namespace scurry::game {

/// Flings the player's figure off its platform. When the hub announces a throw on the side where the
/// figure stands (negative world x for the left, positive for the right), the figure's pelvis gets one
/// impulse of `kThrowImpulse` towards the fixed point `kThrowTarget`, however near or far that is, and
/// the level is lost through the game manager's own loss handling, not through the hub, so no other
/// loss observer hears of it. The right throw also takes the figure off its parent (keeping where it
/// is); the left one leaves it there. A figure exactly on the centre line is thrown by neither.
class InputHandler : public Component, public ILeftPlatformUp, public IRightPlatformUp {
public:
    /// Where every throw aims, in world space (unit: m).
    static constexpr Vec3 kThrowTarget{0.0f, 10.0f, 10.0f};
    /// Size of the impulse on the pelvis (unit: N·s).
    static constexpr float kThrowImpulse = 5000.0f;

    /// The player's figure: its position decides the side.
    Ref<SceneObject> player;
    Ref<SceneObject> pelvis;

    static void registerType(ComponentRegistry& registry);

    /// The first handler created becomes the session's `Globals::inputHandler`; later ones leave it.
    void awake() override;
    /// Registers for the left and then the right platform.
    void start() override;

    void ThrowLeftPlatform() override;
    void ThrowRightPlatform() override;

private:
    /// The throw's impulse on the pelvis, when the figure stands on the side `side` (-1 left, +1 right).
    /// Returns the figure when it was thrown; nullptr when it stands elsewhere or a reference is unset.
    SceneObject* fling(float side);
    void loseLevel();
};

}  // namespace scurry::game
