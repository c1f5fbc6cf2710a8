#pragma once

#include "engine/core/component.h"
#include "game/game_flow/observers.h"

namespace scurry {
class Animator;
class ComponentRegistry;
}  // namespace scurry

namespace scurry::game {

/// One platform of the throw. When the hub announces the throw of its side (negative world x for the
/// left, positive for the right) it sets the trigger "jump" of the Animator on its own object, which
/// the platform's motion plays. A platform exactly on the centre line jumps for neither side.
class PlatformController : public Component, public ILeftPlatformUp, public IRightPlatformUp {
public:
    /// The Animator on the same object, found before the first frame.
    Ref<Animator> platformAnim;

    static void registerType(ComponentRegistry& registry);

    /// Finds the Animator, then registers for the left and then the right platform.
    void start() override;

    void ThrowLeftPlatform() override;
    void ThrowRightPlatform() override;

private:
    /// Jumps when the platform stands on the side `side` (-1 left, +1 right).
    void jumpOnSide(float side);
};

}  // namespace scurry::game
