/*
 * An overlap query gathers the candidates within reach, then each one has to pass an angle test
 * and, after it, a ray test for obstacles. The cheaper angle test comes first, so rays are cast
 * only for targets inside the cone.
 */
#include "game/enemies/sight.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace scurry::game {

namespace {
/// Targets the lists have room for from the first search on, long before anyone comes into sight.
constexpr std::size_t kTargetRoom = 8;
}  // namespace

int seeTargets(PhysicsWorld& physics, const Transform& eye, const Sight& sight,
               std::vector<Collider*>& overlapping, std::vector<Ref<SceneObject>>& visible) {
    if (overlapping.capacity() < kTargetRoom) {
        overlapping.reserve(kTargetRoom);
    }
    if (visible.capacity() < kTargetRoom) {
        visible.reserve(kTargetRoom);
    }
    const Vec3 from = eye.position();
    const Vec3 forward = eye.forward();
    physics.overlapSphere(from, sight.viewRadius, overlapping, sight.targetMask);
    int seen = 0;
    for (Collider* collider : overlapping) {
        SceneObject& target = collider->object();
        const Vec3 toTarget = target.transform().position() - from;
        const Vec3 direction = normalizedOrZero(toTarget);
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN;
        // the clamp prevents that. A target exactly at the eye has a zero direction, which counts
        // as 90 degrees.
        const float angle = glm::degrees(std::acos(std::clamp(glm::dot(forward, direction), -1.0f, 1.0f)));
        if (!(angle < sight.viewAngle * 0.5f)) {
            continue;
        }
        // The ray ends at the target's position, so an obstacle behind the target does not hide
        // it.
        if (!physics.raycast(from, direction, glm::length(toTarget), sight.obstacleMask)) {
            visible.push_back(&target);
            ++seen;
        }
    }
    return seen;
}

}  // namespace scurry::game
