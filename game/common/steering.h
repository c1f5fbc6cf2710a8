#pragma once

#include "engine/core/math.h"

namespace scurry {
class Transform;
}  // namespace scurry

namespace scurry::game {

/// Puts `body` on the search heading: the Euler angles (q.x, q.y + heading, q.z) in degrees, q being
/// its current rotation quaternion. The quaternion's own components read as degrees, as the characters
/// have always turned: for an upright one this is the heading plus less than a degree.
void holdHeading(Transform& body, float heading);

/// Turns `body` about its own up axis by 1000 degrees per second × `sense`, times the sideways share
/// of the direction to `target` (world space): `sense` +1 turns towards the target's side, -1 away.
/// A target right at the body's position gives no side to turn to, and no turn.
void turnBySide(Transform& body, Vec3 target, float sense, float deltaTime);

}  // namespace scurry::game
