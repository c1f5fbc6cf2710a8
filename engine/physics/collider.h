#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace scurry {

class PhysicsWorld;
class Rigidbody;
class ComponentRegistry;
void registerPhysicsComponents(ComponentRegistry& registry);

/// A collider's solid, in its object's space with the object's scale applied, centred on the origin of
/// that space plus `offset`. A capsule lies along `axis` (0 x, 1 y, 2 z).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 offset{0.0f};
    /// Box: half its size along each axis.
    Vec3 halfExtents{0.5f};
    /// Sphere and capsule.
    float radius = 0.5f;
    /// Capsule: half the distance between the centres of its two end spheres.
    float halfSegment = 0.0f;
    int axis = 1;
    /// How much room it takes, for sharing a body's mass between its colliders.
    float volume() const;
    bool operator==(const ColliderShape&) const = default;
};

/// The solid part of an object. Colliders on an object and on its descendants that have no rigid body
/// of their own belong to the nearest rigid body above them and move with it; colliders under no rigid
/// body stay where their objects put them. A trigger collider pushes nothing: it reports what enters
/// it. A disabled collider takes part in nothing.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);

    /// The rigid body this collider belongs to now, if any.
    Rigidbody* attachedRigidbody() const;
    /// The solid with `scale` (the object's lossy scale) applied.
    virtual ColliderShape shape(Vec3 scale) const = 0;

    void awake() override;

    /// Order of arrival in the physics world (0 before): how events and query results are ordered.
    std::uint64_t physicsId() const { return id_; }

protected:
    /// Tells the physics world that the solid changed.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend class PhysicsBodies;
    friend void registerPhysicsComponents(ComponentRegistry& registry);

    Vec3 center_{0.0f};
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;
    std::uint64_t id_ = 0;
};

class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; }
    void setSize(Vec3 size);
    ColliderShape shape(Vec3 scale) const override;

private:
    friend void registerPhysicsComponents(ComponentRegistry& registry);
    Vec3 size_{1.0f};
};

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    ColliderShape shape(Vec3 scale) const override;

private:
    friend void registerPhysicsComponents(ComponentRegistry& registry);
    float radius_ = 0.5f;
};

/// A cylinder with rounded ends: `height` end to end, along `direction` (0 x, 1 y, 2 z).
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    void setDirection(int direction);
    ColliderShape shape(Vec3 scale) const override;

private:
    friend void registerPhysicsComponents(ComponentRegistry& registry);
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace scurry
