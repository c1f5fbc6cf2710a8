#include "tools/authoring/room_solids.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace scurry {

namespace {

/// The box around a collider's solid, in world space.
SolidBox boxAround(const Collider& collider) {
    const Transform& transform = collider.object().transform();
    const ColliderShape shape = collider.shape(transform.lossyScale());
    Vec3 half = shape.halfExtents;
    if (shape.kind != ColliderShape::Kind::Box) {
        half = Vec3(shape.radius);
        if (shape.kind == ColliderShape::Kind::Capsule) {
            half[shape.axis] += shape.halfSegment;
        }
    }
    return SolidBox{transform.position() + transform.rotation() * shape.offset, transform.rotation(), half};
}

}  // namespace

RoomSolids::RoomSolids(const Scene& scene, const SceneObject* walker)
    : walker_(walker), obstacle_(scene.layers().find("Obstacle")) {}

bool RoomSolids::operator()(const Collider& collider) const {
    if (walker_ && collider.object().transform().isChildOf(walker_->transform())) {
        return false;
    }
    const Rigidbody* body = collider.attachedRigidbody();
    return !body || (obstacle_ && body->object().layer() == *obstacle_);
}

std::vector<SolidBox> solidsOf(const Scene& scene, const std::function<bool(const Collider&)>& solid) {
    std::vector<SolidBox> boxes;
    for (const auto& object : scene.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) {
            continue;
        }
        for (const Collider* collider : object->getComponents<Collider>()) {
            if (collider->enabled() && !collider->isTrigger() && (!solid || solid(*collider))) {
                boxes.push_back(boxAround(*collider));
            }
        }
    }
    return boxes;
}

}  // namespace scurry
