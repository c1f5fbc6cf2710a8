/*
 * Measures a level from its tagged colliders: levelFloorArea collects their footprints and the
 * highest floor top, and levelFloorNet derives the net height from that, so both agree on what
 * counts as floor.
 */
#include "game/common/level_floor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene.h"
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
        for (const Collider* collider : object->getComponents<Collider>()) {
            if (!collider->enabled() || collider->isTrigger()) {
                continue;
            }
            // The world box around the turned solid.
            const WorldBox box = worldBoxOf(*collider);
            const Mat4 turn = glm::mat4_cast(box.rotation);
            Vec3 reach(0.0f);
            for (int axis = 0; axis < 3; ++axis) {
                // Each turned axis adds its share to the world extents: half extents (2, 0.1, 1)
                // turned 90 degrees about y reach (1, 0.1, 2).
                reach += glm::abs(Vec3(turn[axis])) * box.halfExtents[axis];
            }
            const Vec3 centre = box.center;
            // Seen from above, so a rectangle's y holds world z.
            area.rects.push_back(FloorRect{Vec2(centre.x - reach.x, centre.z - reach.z),
                                           Vec2(centre.x + reach.x, centre.z + reach.z)});
            if (floor) {
                floorTop = std::max(floorTop, centre.y + reach.y);
            }
        }
    }
    // Still minus infinity when no floor collider counted; the wall rectangles gathered so far are
    // dropped with it.
    if (!std::isfinite(floorTop)) {
        return {};
    }
    area.height = floorTop;
    return area;
}

std::optional<float> levelFloorNet(const Scene& scene) {
    const FloorArea area = levelFloorArea(scene);
    if (area.empty()) {
        return std::nullopt;
    }
    // A floor top at 0.1 puts the net at -0.4.
    return area.height - kFloorNetDepth;
}

}  // namespace scurry::game
