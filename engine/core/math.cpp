#include "engine/core/math.h"

#include <cmath>

namespace scurry {

namespace {
constexpr float kNormalizeMinLength = 0.00001f;
}

Vec3 normalizedOrZero(Vec3 v) {
    float length = glm::length(v);
    return length > kNormalizeMinLength ? v / length : Vec3(0.0f);
}

Vec2 normalizedOrZero(Vec2 v) {
    float length = glm::length(v);
    return length > kNormalizeMinLength ? v / length : Vec2(0.0f);
}

Vec3 headingDirection(float degrees) {
    float radians = glm::radians(degrees);
    return Vec3(std::sin(radians), 0.0f, std::cos(radians));
}

Quat angleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

Quat fromEuler(Vec3 degrees) {
    return angleAxis(degrees.y, Vec3(0, 1, 0)) * angleAxis(degrees.x, Vec3(1, 0, 0)) *
           angleAxis(degrees.z, Vec3(0, 0, 1));
}

float wrapDegrees360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative number plus 360 rounds to 360 itself.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

Vec3 toEuler(Quat q) {
    // With R = Ry * Rx * Rz: R[1][2] = -sin x, R[0][2] = sin y cos x, R[2][2] = cos y cos x,
    // R[1][0] = cos x sin z, R[1][1] = cos x cos z (row, column). glm indexes [column][row].
    // Doubles keep yaw and roll steady close to the poles.
    glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q)));
    double sinX = glm::clamp(-m[2][1], -1.0, 1.0);
    double cosX = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
    double x = std::asin(sinX);
    double y = 0.0;
    double z = 0.0;
    if (cosX > 1e-9) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Straight up or down: yaw and roll turn about the same axis; give it all to yaw.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return Vec3(static_cast<float>(glm::degrees(x)), wrapDegrees360(static_cast<float>(glm::degrees(y))),
                wrapDegrees360(static_cast<float>(glm::degrees(z))));
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = normalizedOrZero(forward);
    if (f == Vec3(0.0f)) {
        return Quat(1, 0, 0, 0);
    }
    Vec3 right = glm::cross(up, f);
    if (glm::dot(right, right) < 1e-12f) {
        // Forward is parallel to up: any right will do; pick one that keeps the result stable.
        right = glm::cross(Vec3(0, 0, 1), f);
        if (glm::dot(right, right) < 1e-12f) {
            right = Vec3(1, 0, 0);
        }
    }
    right = glm::normalize(right);
    Vec3 trueUp = glm::cross(f, right);
    glm::mat3 basis(right, trueUp, f);
    return glm::normalize(glm::quat_cast(basis));
}

}  // namespace scurry
