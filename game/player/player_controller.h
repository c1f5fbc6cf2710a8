#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/game_flow/observers.h"

namespace scurry {
class ComponentRegistry;
}

namespace scurry::game {

/// The mouse the player steers. It takes part in the hub's win and loss notifications: a win stores the
/// number of the next level, wrapping to 1 after the last; a loss stores nothing.
class PlayerController : public Component, public IWinObserver, public ILoseObserver {
public:
    /// Damping time of the walk animation's "speed" (unit: s).
    float damp = 0.1f;
    /// Nothing reads or writes it.
    bool gameActive = false;
    /// Set before the first frame; nothing reads it.
    bool speedUp = false;
    /// The last steering direction on the ground: (stick x, 0, stick y).
    Vec3 stickDirection{0.0f};
    /// Nothing reads it.
    float rotationSpeed = 0.0f;
    /// Scales the driving force.
    float moveSpeed = 1.0f;

    static void registerType(ComponentRegistry& registry);

    void start() override;

    /// The level advance.
    void WinScenario() override;
    void LoseScenario() override;
};

}  // namespace scurry::game
