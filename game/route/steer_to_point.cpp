#include "game/route/steer_to_point.h"

#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace scurry::game {

namespace {
/// Degrees per second for a point straight to the side: 20 × 50.
constexpr float kTurnRate = 20.0f * 50.0f;
}  // namespace

bool steerToPoint(Transform& walker, Rigidbody& body, Vec3 point, float stopDistance, float speed, float dt) {
    if (glm::distance(walker.position(), point) <= stopDistance) {
        body.setVelocity(Vec3(0.0f));
        return true;
    }
    // The point in the walker's own space; its x share of the way is how far it lies to the right.
    const Vec3 local = normalizedOrZero(walker.inverseTransformPoint(point));
    const float side = local.x;
    walker.rotate(Vec3(0.0f, 1.0f, 0.0f), side * kTurnRate * dt, Space::Self);
    body.setVelocity(walker.forward() * speed);
    return false;
}

}  // namespace scurry::game
