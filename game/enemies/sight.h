#pragma once

#include <vector>

#include "engine/core/layers.h"
#include "engine/core/ref.h"

namespace scurry {
class Collider;
class PhysicsWorld;
class SceneObject;
class Transform;
}  // namespace scurry

namespace scurry::game {

/// What an enemy's eye looks for.
struct Sight {
    /// How far it sees (unit: m).
    float viewRadius = 0.0f;
    /// Full width of its cone (unit: degrees); a target exactly at half of it is not seen.
    float viewAngle = 0.0f;
    LayerMask targetMask;
    LayerMask obstacleMask;
};

/// Appends to `visible` the object of every collider on the target mask within the view radius of
/// `eye` whose direction is less than half the view angle from `eye`'s forward (in three dimensions)
/// and that no collider on the obstacle mask hides, in the order the overlap query gives them: a target
/// with several such colliders comes once for each. Returns how many it appended. `overlapping` is the
/// caller's own list, kept so that a search allocates nothing once it has grown.
int seeTargets(PhysicsWorld& physics, const Transform& eye, const Sight& sight,
               std::vector<Collider*>& overlapping, std::vector<Ref<SceneObject>>& visible);

}  // namespace scurry::game
