/*
 * Works out the solids that colliders stand for and enters colliders in the physics world. A
 * setter stores its setting and notes a structure change on the scene; no solid is kept here,
 * since shape() computes one afresh from the settings and the scale it is given. Waking stores the
 * handle that the destructor later needs to take the collider out again.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <numbers>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace scurry {

float ColliderShape::volume() const {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (kind) {
        case Kind::Box:
            return 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
        case Kind::Sphere:
            return 4.0f / 3.0f * pi * radius * radius * radius;
        case Kind::Capsule:
            // The two half-sphere ends make one sphere, and the cylinder between them is 2 *
            // halfSegment long: radius 0.5 and halfSegment 0.5 give 0.524 + 0.785 = 1.309.
            return 4.0f / 3.0f * pi * radius * radius * radius + pi * radius * radius * 2.0f * halfSegment;
    }
    return 0.0f;
}

Vec3 ColliderShape::boxHalfExtents() const {
    if (kind == Kind::Box) {
        return halfExtents;
    }
    Vec3 half(radius);
    if (kind == Kind::Capsule) {
        half[axis] += halfSegment;
    }
    return half;
}

WorldBox worldBoxOf(const Collider& collider) {
    const Transform& transform = collider.object().transform();
    const ColliderShape shape = collider.shape(transform.lossyScale());
    // The offset already has the scale in it, so it is only turned here; scaling it again would
    // count the scale twice.
    return WorldBox{transform.position() + transform.rotation() * shape.offset, transform.rotation(),
                    shape.boxHalfExtents()};
}

Collider::~Collider() {
    if (PhysicsWorld* world = handle_.world()) {
        world->remove(*this);
    }
}

void Collider::awake() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) {
        handle_ = world->add(*this);
    }
}

void Collider::shapeChanged() {
    scene().noteStructureChange();
}

void Collider::setTrigger(bool trigger) {
    if (settings_.isTrigger != trigger) {
        settings_.isTrigger = trigger;
        shapeChanged();
    }
}

void Collider::setCenter(Vec3 center) {
    settings_.center = center;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return object().getComponentInParent<Rigidbody>();
}

void BoxCollider::setSize(Vec3 size) {
    box_.size = size;
    shapeChanged();
}

ColliderShape BoxCollider::shape(Vec3 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.offset = center() * scale;
    // A mirrored object has a negative scale, but a half size must stay positive: size 1 at scale
    // -2 gives 1. The offset keeps its sign, so the centre is mirrored.
    shape.halfExtents = glm::abs(box_.size * scale) * 0.5f;
    return shape;
}

void SphereCollider::setRadius(float radius) {
    sphere_.radius = radius;
    shapeChanged();
}

ColliderShape SphereCollider::shape(Vec3 scale) const {
    const Vec3 magnitude = glm::abs(scale);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.offset = center() * scale;
    shape.radius = std::abs(sphere_.radius) * std::max({magnitude.x, magnitude.y, magnitude.z});
    return shape;
}

void CapsuleCollider::setRadius(float radius) {
    capsule_.radius = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    capsule_.height = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int direction) {
    capsule_.direction = std::clamp(direction, 0, 2);
    shapeChanged();
}

ColliderShape CapsuleCollider::shape(Vec3 scale) const {
    // Clamped here as well as in setDirection, because registration hands out the member itself,
    // and an axis outside 0 to 2 would index past the vector.
    const int axis = std::clamp(capsule_.direction, 0, 2);
    const Vec3 magnitude = glm::abs(scale);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i) {
        across = i == axis ? across : std::max(across, magnitude[i]);
    }
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.offset = center() * scale;
    shape.axis = axis;
    shape.radius = std::abs(capsule_.radius) * across;
    // Height 2 and radius 0.5 at scale 1 leave 1 - 0.5 = 0.5. Height 0.6 would leave -0.2, so it
    // becomes 0 and the capsule is a plain sphere.
    shape.halfSegment = std::max(0.0f, std::abs(capsule_.height) * magnitude[axis] * 0.5f - shape.radius);
    return shape;
}

}  // namespace scurry
