#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

class btRigidBody;

namespace scurry {

class PhysicsWorld;
class ComponentRegistry;
void registerPhysicsComponents(ComponentRegistry& registry);

enum class ForceMode {
    /// A force acting for one physics step: the change in speed depends on the mass.
    Force,
    /// A change of momentum at once.
    Impulse,
    /// Like Force, whatever the mass.
    Acceleration,
    /// Like Impulse, whatever the mass.
    VelocityChange,
};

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

/// Makes its object move under physics: gravity, forces, contacts. A dynamic body writes its pose to
/// its transform after each physics step; a kinematic one follows its transform and pushes dynamic
/// bodies out of its way, and nothing pushes it. Colliders on the object and on descendants without a
/// body of their own make up its shape.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    /// Linear drag: each step the velocity is divided by (1 + drag * step).
    float drag() const { return drag_; }
    void setDrag(float drag) { drag_ = drag; }
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag) { angularDrag_ = drag; }
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    /// Off: the body's colliders touch nothing and no query finds them; the body still moves.
    bool detectCollisions() const { return detectCollisions_; }
    void setDetectCollisions(bool detect);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints constraints);

    /// World velocity in metres per second.
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    /// World angular velocity in degrees per second.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 degreesPerSecond);

    /// A force acts on the next physics step and is then spent; an impulse changes the velocity now.
    /// A kinematic body ignores both.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);

    /// The body takes part in the simulation (its object is active and it is in a physics world).
    bool isSimulated() const { return body_ != nullptr; }
    bool isSleeping() const;
    void wakeUp();

    void awake() override;

    /// Order of arrival in the physics world (0 before): how events and query results are ordered.
    std::uint64_t physicsId() const { return id_; }

private:
    /// Hands gravity and the frozen axes to the Bullet body.
    void applySettings();

    friend class PhysicsWorld;
    friend class PhysicsBodies;
    friend void registerPhysicsComponents(ComponentRegistry& registry);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    RigidbodyConstraints constraints_;

    /// Kept while there is no Bullet body yet, and handed to it when it is made.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    /// Forces queued for the next step.
    Vec3 pendingForce_{0.0f};

    PhysicsWorld* world_ = nullptr;
    btRigidBody* body_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace scurry
