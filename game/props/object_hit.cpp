#include "game/props/object_hit.h"

#include "engine/assets/component_registry.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace scurry::game {

namespace {
/// The push on a chair along the pusher's facing, and as much upwards, for one physics step (unit: N).
constexpr float kChairPush = 100.0f;
/// The push on a ball per metre between the two origins, for one physics step (unit: N/m).
constexpr float kBallPushPerMetre = 1000.0f;
}  // namespace

void ObjectHit::registerType(ComponentRegistry& registry) {
    registry.add<ObjectHit>("ObjectHit", "Props")
        .summary(
            "pushes away a `Chairobject` or a `BallObject` that touches its object: a chair along this "
            "object's facing and up, a ball away from this object's origin, by 1000 N per metre apart");
}

void ObjectHit::chair(SceneObject& chair) {
    // Every touch asks: the warning's text is only made for a chair without a body.
    Rigidbody* body = chair.getComponent<Rigidbody>();
    if (!body) {
        require(body, "the rigid body of " + chair.path());
        return;
    }
    body->addForce(kChairPush * transform().forward() + Vec3(0.0f, kChairPush, 0.0f));
}

void ObjectHit::dop(SceneObject& ball) {
    Rigidbody* body = ball.getComponent<Rigidbody>();
    if (!body) {
        require(body, "the rigid body of " + ball.path());
        return;
    }
    // Not normalised: the push grows with the distance between the origins.
    body->addForce(kBallPushPerMetre * (ball.transform().position() - transform().position()));
}

}  // namespace scurry::game
