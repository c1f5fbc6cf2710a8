#pragma once

// What a scene or template file says about a rigid body, a collider or a joint: plain data with
// defaults and units. The field table binds these; the physics world makes its Bullet objects from them.

#include <cstdint>

#include "engine/core/math.h"

namespace scurry {

/// Every falling body's acceleration, m/s².
inline constexpr Vec3 kGravity{0.0f, -9.81f, 0.0f};

/// Axes along which a body may not move or about which it may not turn, in world space.
struct RigidbodyConstraints {
    enum : std::uint8_t {
        FreezePositionX = 1 << 0,
        FreezePositionY = 1 << 1,
        FreezePositionZ = 1 << 2,
        FreezeRotationX = 1 << 3,
        FreezeRotationY = 1 << 4,
        FreezeRotationZ = 1 << 5,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
    std::uint8_t bits = 0;

    bool has(std::uint8_t flag) const { return (bits & flag) == flag; }
    bool operator==(const RigidbodyConstraints&) const = default;
};

struct RigidbodySettings {
    float mass = 1.0f;  ///< kg
    /// Linear drag: each step the velocity is divided by (1 + drag * step).
    float drag = 0.0f;
    float angularDrag = 0.05f;  ///< the same for turning
    bool useGravity = true;
    /// Follows its transform, pushes dynamic bodies, is pushed by nothing.
    bool isKinematic = false;
    /// Off: its colliders touch nothing and no query finds them; the body still moves.
    bool detectCollisions = true;
    RigidbodyConstraints constraints;
    Vec3 velocity{0.0f};         ///< m/s, at the start
    Vec3 angularVelocity{0.0f};  ///< degrees/s, at the start
};

/// What every collider has.
struct ColliderSettings {
    Vec3 center{0.0f};  ///< in the object's space, scaled with it
    /// Reports what enters it and stops nothing.
    bool isTrigger = false;
};

struct BoxColliderSettings {
    Vec3 size{1.0f};  ///< m, scaled with the object
};

struct SphereColliderSettings {
    float radius = 0.5f;  ///< m, scaled by the object's largest scale
};

struct CapsuleColliderSettings {
    float radius = 0.5f;  ///< m
    float height = 2.0f;  ///< m, end to end, ends included
    int direction = 1;    ///< the axis it lies along: 0 x, 1 y, 2 z
};

/// What every joint has. Both in its own object's space.
struct JointSettings {
    /// Where the two bodies are held together.
    Vec3 anchor{0.0f};
    /// A hinge turns about it; a cone-twist joint's axis swings in a cone and twists about itself.
    Vec3 axis{1.0f, 0.0f, 0.0f};
};

/// Degrees from the rest pose, about the axis.
struct HingeJointSettings {
    float minAngle = -45.0f;
    float maxAngle = 45.0f;
};

/// Degrees from the rest pose.
struct ConeTwistJointSettings {
    /// How far the axis may tilt, in any direction.
    float swingLimit = 30.0f;
    /// How far the body may turn about the axis, either way.
    float twistLimit = 20.0f;
};

}  // namespace scurry
