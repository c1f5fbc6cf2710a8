#pragma once

#include "engine/core/math.h"

namespace scurry::game {

/// What furniture stuns when it runs into it: a cat. A prop finds it among the components of the body
/// that hit it, so the props know nothing of what they stun.
class Stunnable {
public:
    /// Takes a stunning hit: true when it could be stunned now, after which further hits are ignored
    /// until the stun is over; false while a stun runs, so one stun runs at a time.
    virtual bool takeStunningHit() = 0;
    /// Starts the stun.
    virtual void _stuning() = 0;
    /// The way it faced when hit: a prop pushes itself off along it.
    virtual Vec3 facing() const = 0;

protected:
    ~Stunnable() = default;
};

}  // namespace scurry::game
