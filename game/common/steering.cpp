/*
 * Turns a body by writing to its transform, either onto a stored heading or step by step relative
 * to a point.
 */
#include "game/common/steering.h"

#include "engine/core/transform.h"

namespace scurry::game {

void holdHeading(Transform& body, float heading) {
    const Quat q = body.rotation();
    body.setRotation(fromEuler(Vec3(q.x, q.y + heading, q.z)));
}

void turnBySide(Transform& body, Vec3 target, float sense, float deltaTime) {
    const Vec3 local = body.inverseTransformPoint(target);
    if (aboutZero(local)) {
        return;
    }
    const Vec3 toward = glm::normalize(local);
    // A target straight ahead or behind has toward.x 0, so no turn; at 30 degrees aside it is 0.5,
    // or 500 degrees per second.
    body.rotate(Vec3(0.0f, 1.0f, 0.0f), toward.x * 20.0f * deltaTime * (50.0f * sense), Space::Self);
}

}  // namespace scurry::game
