#pragma once

// What a scene or template file says about a rigid body, a collider or a joint: plain data with
// defaults. The field table binds these and gives their meanings and units (physics_components.cpp);
// the physics world makes its Bullet objects from them.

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
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool detectCollisions = true;
    RigidbodyConstraints constraints;
    /// The body's motion at the start; the world keeps it from then on.
    Vec3 velocity{0.0f};
    Vec3 angularVelocity{0.0f};
};

/// What every collider has.
struct ColliderSettings {
    Vec3 center{0.0f};
    bool isTrigger = false;
};

struct BoxColliderSettings {
    Vec3 size{1.0f};
};

struct SphereColliderSettings {
    float radius = 0.5f;
};

struct CapsuleColliderSettings {
    float radius = 0.5f;
    float height = 2.0f;
    /// Held to 0, 1 or 2 when the shape is made.
    int direction = 1;
};

/// What every joint has.
struct JointSettings {
    Vec3 anchor{0.0f};
    Vec3 axis{1.0f, 0.0f, 0.0f};
};

struct HingeJointSettings {
    float minAngle = -45.0f;
    float maxAngle = 45.0f;
};

struct ConeTwistJointSettings {
    float swingLimit = 30.0f;
    float twistLimit = 20.0f;
};

}  // namespace scurry
