#pragma once

// A body that moves with none of its colliders on takes part in nothing, so it walks into walls and
// furniture, or through them. Where its colliders came back, Bullet would push it out the shortest way:
// for a wall or a bed standing on the floor that is down through its bottom face and on through the
// floor, or else out of the far side of the wall, past the floor's edge. Instead it is swept, as it is
// now, along the straight way it went, and comes back just short of the first solid on that way. It
// passes on through the moving bodies it was touching when it lost its colliders (the character a cat
// passes through).

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"

namespace scurry {

struct PhysicsRecord;

class Landings {
public:
    /// Before `record`, a body with colliders, is remade without any: notes where its object is and
    /// the moving bodies it touches. Call it before anything else is remade, while its contacts last.
    void takeOff(std::uint64_t id, const PhysicsRecord& record, btDispatcher& dispatcher);
    /// After `record` got colliders again, placed where its object is: where to put the object
    /// instead (m, world), or nothing when its way is clear. Forgets the take-off either way.
    std::optional<Vec3> land(std::uint64_t id, const PhysicsRecord& record, const btCollisionWorld& world,
                             btOverlapFilterCallback& filter);
    void forget(std::uint64_t id) { takeOffs_.erase(id); }
    void clear() { takeOffs_.clear(); }

private:
    struct TakeOff {
        /// The object's position then (m, world).
        Vec3 position{0.0f};
        /// Ids of the dynamic bodies it was touching then.
        std::vector<std::uint64_t> touching;
    };
    std::map<std::uint64_t, TakeOff> takeOffs_;
};

}  // namespace scurry
