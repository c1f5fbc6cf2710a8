#pragma once

#include "engine/assets/sound_ref.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace scurry {
class ComponentRegistry;
}  // namespace scurry

namespace scurry::game {

/// A tall rack that tips over. The first time the mouse or a cat runs into it, it is held and turned
/// about its own forward axis, 100 degrees a second for half a second, then let go to fall. Its own
/// object carries its rigid body; its origin is the edge it tips over on. A cat that runs into it while
/// it can be stunned is stunned, whether or not the rack has tipped already. The turn never takes the
/// rack lower than it stood, nor into a wall: a rack that already leans or lies, or that stands by a
/// wall it would tip into, is let go as it is; one stopped by a wall then counts as part of it ("wall"
/// tag): leaning there in the way of those who walk, it would hold them for ever.
class RackHit : public Component {
public:
    /// The rack has not been knocked yet; never true again once it has.
    bool hitActive = true;
    /// Played as the rack starts to tip.
    SoundRef topple;

    static void registerType(ComponentRegistry& registry);

    void onContactBegin(const Contact& contact) override;

private:
    Routine rot();
    /// Turns the rack about its forward axis by `degrees`, unless that takes its solid below
    /// `lowestAllowed` (a height, m) or into a wall.
    void tilt(float degrees, float lowestAllowed);

    /// Its turn met a wall or another fixed solid.
    bool metTheRoom_ = false;
};

}  // namespace scurry::game
