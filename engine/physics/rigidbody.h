#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_handle.h"
#include "engine/physics/physics_settings.h"

namespace scurry {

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

/// Makes its object move under physics: gravity, forces, contacts. A dynamic body writes its pose to
/// its transform after each physics step; a kinematic one follows its transform and pushes dynamic
/// bodies out of its way, and nothing pushes it. Colliders on the object and on descendants without a
/// body of their own make up its shape.
///
/// The component holds its settings and a handle; the physics world holds the Bullet body and the
/// motion (velocity, queued forces) and answers for it by the handle.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    const RigidbodySettings& settings() const { return settings_; }

    float mass() const { return settings_.mass; }
    void setMass(float mass);
    /// Linear drag: each step the velocity is divided by (1 + drag * step).
    float drag() const { return settings_.drag; }
    void setDrag(float drag) { settings_.drag = drag; }
    float angularDrag() const { return settings_.angularDrag; }
    bool useGravity() const { return settings_.useGravity; }
    void setUseGravity(bool use);
    bool isKinematic() const { return settings_.isKinematic; }
    void setKinematic(bool kinematic);
    /// Off: the body's colliders touch nothing and no query finds them; the body still moves.
    bool detectCollisions() const { return settings_.detectCollisions; }
    void setDetectCollisions(bool detect);
    RigidbodyConstraints constraints() const { return settings_.constraints; }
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
    bool isSimulated() const;
    bool isSleeping() const;
    void wakeUp();

    void awake() override;

    /// Order of arrival in the physics world (0 before): how events and query results are ordered.
    std::uint64_t physicsId() const { return handle_.id(); }

private:
    friend void registerPhysicsComponents(ComponentRegistry& registry);

    RigidbodySettings settings_;
    PhysicsHandle handle_;
};

}  // namespace scurry
