#include "game/common/level_floor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace scurry::game {

FloorArea levelFloorArea(const Scene& scene) {
    FloorArea area;
    float floorTop = -std::numeric_limits<float>::infinity();
    for (const auto& object : scene.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) {
            continue;
        }
        const bool floor = object->tag() == "zemin";
        if (!floor && object->tag() != "wall") {
            continue;
        }
        const Transform& t = object->transform();
        for (const Collider* collider : object->getComponents<Collider>()) {
            if (!collider->enabled() || collider->isTrigger()) {
                continue;
            }
            const ColliderShape shape = collider->shape(t.lossyScale());
            const Vec3 half =
                shape.kind == ColliderShape::Kind::Box ? shape.halfExtents
                : shape.kind == ColliderShape::Kind::Sphere
                    ? Vec3(shape.radius)
                    : Vec3(shape.radius) +
                          Vec3(shape.axis == 0, shape.axis == 1, shape.axis == 2) * shape.halfSegment;
            // The world box around the turned solid.
            const Mat4 turn = glm::mat4_cast(t.rotation());
            Vec3 reach(0.0f);
            for (int axis = 0; axis < 3; ++axis) {
                reach += glm::abs(Vec3(turn[axis])) * half[axis];
            }
            const Vec3 centre = t.position() + t.rotation() * shape.offset;
            area.rects.push_back(FloorRect{Vec2(centre.x - reach.x, centre.z - reach.z),
                                           Vec2(centre.x + reach.x, centre.z + reach.z)});
            if (floor) {
                floorTop = std::max(floorTop, centre.y + reach.y);
            }
        }
    }
    if (!std::isfinite(floorTop)) {
        return {};
    }
    area.height = floorTop;
    return area;
}

}  // namespace scurry::game
