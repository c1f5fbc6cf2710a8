#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_handle.h"
#include "engine/physics/physics_settings.h"

namespace scurry {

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
    /// Half the size of the box around it, along its own axes: a sphere or capsule fills a box too.
    Vec3 boxHalfExtents() const;
    bool operator==(const ColliderShape&) const = default;
};

/// A box in world space, turned with its object.
struct WorldBox {
    Vec3 center{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 halfExtents{0.5f};
};

/// The solid part of an object. Colliders on an object and on its descendants that have no rigid body
/// of their own belong to the nearest rigid body above them and move with it; colliders under no rigid
/// body stay where their objects put them. A trigger collider pushes nothing: it reports what enters
/// it. A disabled collider takes part in nothing.
class Collider : public Component {
public:
    ~Collider() override;

    const ColliderSettings& settings() const { return settings_; }
    bool isTrigger() const { return settings_.isTrigger; }
    void setTrigger(bool trigger);
    Vec3 center() const { return settings_.center; }
    void setCenter(Vec3 center);

    /// The rigid body this collider belongs to now, if any.
    Rigidbody* attachedRigidbody() const;
    /// The solid with `scale` (the object's lossy scale) applied.
    virtual ColliderShape shape(Vec3 scale) const = 0;

    void awake() override;

    /// Order of arrival in the physics world (0 before): how events and query results are ordered.
    std::uint64_t physicsId() const { return handle_.id(); }

protected:
    /// Tells the physics world that the solid changed.
    void shapeChanged();

private:
    friend void registerPhysicsComponents(ComponentRegistry& registry);

    ColliderSettings settings_;
    PhysicsHandle handle_;
};

/// The box around `collider`'s solid where its object stands now, as the way-finding and the cameras
/// see the rooms.
WorldBox worldBoxOf(const Collider& collider);

class BoxCollider : public Collider {
public:
    Vec3 size() const { return box_.size; }
    void setSize(Vec3 size);
    ColliderShape shape(Vec3 scale) const override;

private:
    friend void registerPhysicsComponents(ComponentRegistry& registry);
    BoxColliderSettings box_;
};

class SphereCollider : public Collider {
public:
    float radius() const { return sphere_.radius; }
    void setRadius(float radius);
    ColliderShape shape(Vec3 scale) const override;

private:
    friend void registerPhysicsComponents(ComponentRegistry& registry);
    SphereColliderSettings sphere_;
};

/// A cylinder with rounded ends: `height` end to end, along `direction` (0 x, 1 y, 2 z).
class CapsuleCollider : public Collider {
public:
    float radius() const { return capsule_.radius; }
    void setRadius(float radius);
    float height() const { return capsule_.height; }
    void setHeight(float height);
    int direction() const { return capsule_.direction; }
    void setDirection(int direction);
    ColliderShape shape(Vec3 scale) const override;

private:
    friend void registerPhysicsComponents(ComponentRegistry& registry);
    CapsuleColliderSettings capsule_;
};

}  // namespace scurry
