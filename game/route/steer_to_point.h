#pragma once

#include "engine/core/math.h"

namespace scurry {
class Rigidbody;
class Transform;
}  // namespace scurry

namespace scurry::game {

/// One frame of walking a body onto a point, as the finish walks the mouse and the child hamsters:
/// while farther than `stopDistance`, turn about the own up axis by the point's sideways share times
/// 1000 degrees per second (so the walk curves onto the point) and set the velocity to forward ×
/// `speed`; once within it, set the velocity to zero. Returns whether the walker has arrived.
bool steerToPoint(Transform& walker, Rigidbody& body, Vec3 point, float stopDistance, float speed, float dt);

}  // namespace scurry::game
