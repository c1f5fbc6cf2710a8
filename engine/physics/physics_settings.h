#pragma once

// What a scene or template file says about a rigid body, a collider or a joint: plain data with
// defaults. The field table binds these and gives their meanings and units (physics_components.cpp);
// the physics world makes its Bullet objects from them.

#include <cstdint>

#include "engine/core/math.h"

namespace scurry {

/// Every falling body's acceleration, m/s².
inline constexpr Vec3 kGravity{0.0f, -9.81f, 0.0f};

// What a file may give a body, a solid or a character's pace: values outside these make no physical
// sense or let Bullet fling, sink or lose a body (a negative drag divides the velocity by zero or
// less, a weightless body takes any push as an endless speed). The field table holds files to them.
/// The lightest body, 10 g: a coin is 50 g (unit: kg).
inline constexpr double kLightestMass = 0.01;
inline constexpr double kHeaviestMass = 10000.0;
/// The largest drag, linear or turning: at this a body stops within a step (unit: 1/s).
inline constexpr double kMostDrag = 1000.0;
/// The smallest and the largest length of a solid (unit: m).
inline constexpr double kSmallestSolid = 0.001;
inline constexpr double kLargestSolid = 1000.0;
/// The fastest a file may start a body or drive a character (unit: m/s): at 10 m/s a body moves
/// 0.2 m in a 0.02 s step, the thickness of a level's floor, so no step carries it through.
inline constexpr double kFastestSpeed = 10.0;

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
