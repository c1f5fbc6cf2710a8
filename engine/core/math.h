#pragma once

// The conventions of Scurry's world, in one place:
// - Y is up. A heading (yaw) of a degrees faces (sin a, 0, cos a): 0 faces +z, 90 faces +x.
// - Euler angles (x, y, z) in degrees compose as q = qy * qx * qz: roll first, then pitch, then yaw.
//   Read back, x lies in [-90, 90] and y and z in [0, 360).
// - Two vectors are "the same" when the squared length of their difference is below kApproxEpsilonSq.

#include <cstring>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace scurry {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// 1e-5 squared, as a float: the tolerance of approximate vector equality.
inline constexpr float kApproxEpsilonSq = 9.9999994e-11f;

inline bool approxEqual(Vec2 a, Vec2 b) {
    Vec2 d = a - b;
    return glm::dot(d, d) < kApproxEpsilonSq;
}
inline bool approxEqual(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return glm::dot(d, d) < kApproxEpsilonSq;
}
/// Exact equality, bit for bit: for skipping work only when it would repeat the last result exactly.
template <class T>
bool sameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

inline bool aboutZero(Vec2 v) {
    return approxEqual(v, Vec2(0.0f));
}
inline bool aboutZero(Vec3 v) {
    return approxEqual(v, Vec3(0.0f));
}

/// The unit vector along v, or zero when v is 0.00001 long or shorter.
Vec3 normalizedOrZero(Vec3 v);
Vec2 normalizedOrZero(Vec2 v);

/// The horizontal direction of a heading in degrees.
Vec3 headingDirection(float degrees);

/// Rotation of `degrees` about `axis` (a unit vector).
Quat angleAxis(float degrees, Vec3 axis);

/// Euler angles in degrees to a rotation, composed as qy * qx * qz.
Quat fromEuler(Vec3 degrees);
/// A rotation back to Euler angles in degrees: x in [-90, 90], y and z in [0, 360).
Vec3 toEuler(Quat q);

/// The rotation whose forward axis (+z) points along `forward`, with its up axis as close to `up` as it
/// can be. A zero `forward` gives the identity.
Quat lookRotation(Vec3 forward, Vec3 up = Vec3(0.0f, 1.0f, 0.0f));

/// An angle in degrees wrapped into [0, 360).
float wrapDegrees360(float degrees);

}  // namespace scurry
