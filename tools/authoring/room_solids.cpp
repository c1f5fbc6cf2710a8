#include "tools/authoring/room_solids.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace scurry {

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
                const WorldBox box = worldBoxOf(*collider);
                boxes.push_back(SolidBox{box.center, box.rotation, box.halfExtents});
            }
        }
    }
    return boxes;
}

}  // namespace scurry
