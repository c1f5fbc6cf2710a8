/*
 * Picks the colliders that block a walker, turns them into boxes for a navigation mesh, and
 * measures the floor that mesh has to cover. Both scene walks skip destroyed and inactive objects
 * and read world boxes at the moment of the call, so their results go stale once things move.
 * RoomSolids keeps a bare pointer to its walker and must not be used after the walker is gone.
 */
#include "tools/authoring/room_solids.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

namespace scurry {

// When the scene has no Obstacle layer, `obstacle_` stays empty and no collider with a body counts
// as solid.
RoomSolids::RoomSolids(const Scene& scene, const SceneObject* walker)
    : walker_(walker), obstacle_(scene.layers().find("Obstacle")) {}

bool RoomSolids::operator()(const Collider& collider) const {
    if (walker_ && collider.object().transform().isChildOf(walker_->transform())) {
        return false;
    }
    const Rigidbody* body = collider.attachedRigidbody();
    // The layer is read from the body's object, not the collider's, so a part on another layer
    // still blocks if its body is an obstacle.
    return !body || (obstacle_ && body->object().layer() == *obstacle_);
}

std::vector<SolidBox> solidsOf(const Scene& scene, const std::function<bool(const Collider&)>& solid) {
    std::vector<SolidBox> boxes;
    for (const auto& object : scene.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) {
            continue;
        }
        for (const Collider* collider : object->getComponents<Collider>()) {
            // An empty `solid` accepts everything; calling it unchecked would throw
            // std::bad_function_call.
            if (collider->enabled() && !collider->isTrigger() && (!solid || solid(*collider))) {
                const WorldBox box = worldBoxOf(*collider);
                boxes.push_back(SolidBox{box.center, box.rotation, box.halfExtents});
            }
        }
    }
    return boxes;
}

namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

std::optional<NavigationBounds> floorBounds(const Scene& scene) {
    // Round the floor: wide enough that walls and furniture at its edges stand whole inside.
    constexpr float kAside = 5.0f;
    constexpr float kBelow = 2.0f;
    constexpr float kAbove = 20.0f;
    std::optional<NavigationBounds> bounds;
    for (const auto& object : scene.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy() || object->tag() != "zemin") {
            continue;
        }
        for (const Collider* collider : object->getComponents<Collider>()) {
            if (!collider->enabled() || collider->isTrigger()) {
                continue;
            }
            const WorldBox box = worldBoxOf(*collider);
            const glm::mat3 turn = glm::mat3_cast(box.rotation);
            Vec3 reach(0.0f);
            // Adds up how far each turned half-axis reaches along the world axes. Half extents (2,
            // 0.1, 1) turned 45 degrees about y give a reach of about (2.12, 0.1, 2.12).
            for (int axis = 0; axis < 3; ++axis) {
                reach += glm::abs(turn[axis]) * std::abs(box.halfExtents[axis]);
            }
            const NavigationBounds around{box.center - reach, box.center + reach};
            // One NaN or infinite corner would spoil the union for the whole floor.
            if (!finite(around.min) || !finite(around.max)) {
                continue;
            }
            bounds = bounds ? NavigationBounds{glm::min(bounds->min, around.min),
                                               glm::max(bounds->max, around.max)}
                            : around;
        }
    }
    // Widened once, after the union, so several floor pieces do not add several margins: x from 0
    // to 10 becomes -5 to 15.
    if (bounds) {
        bounds->min -= Vec3(kAside, kBelow, kAside);
        bounds->max += Vec3(kAside, kAbove, kAside);
    }
    return bounds;
}

}  // namespace scurry
