#pragma once

#include "engine/core/math.h"

namespace scurry {

/// Moves `current` towards `target` the way a critically damped spring would, arriving in about
/// `smoothTime` seconds, and returns where it is after `deltaTime` seconds. `rate` is the value's rate
/// of change (per second), carried from one call to the next. The value never passes the target.
/// A `smoothTime` of 0 or less arrives at once (and stops the rate); a `deltaTime` of 0 or less
/// changes nothing.
float smoothDamp(float current, float target, float& rate, float smoothTime, float deltaTime);
/// The same for a point: it moves along the spring towards `target` and never passes it.
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& rate, float smoothTime, float deltaTime);

}  // namespace scurry
