/*
 * Answers a contact in two independent steps: the other body's pusher, if it has one, acts on the
 * chair first, then a cat that can be stunned is stunned and shoves it. One contact can do both.
 */
#include "game/props/chair_object.h"

#include "engine/assets/component_registry.h"
#include "engine/core/contact.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/common/stunnable.h"
#include "game/props/iobjects.h"
#include "game/props/stun_step.h"

namespace scurry::game {

namespace {
/// A cat pushes the chair with this much force along its facing, and as much upwards, for one physics
/// step (unit: N).
constexpr float kCatPush = 100.0f;
}  // namespace

void Chairobject::registerType(ComponentRegistry& registry) {
    registry.add<Chairobject>("Chairobject", "Props")
        .summary(
            "a chair that a pusher (`ObjectHit`) it touches pushes away; a cat that runs into it while it "
            "can "
            "be stunned is stunned and pushes it along its facing; needs a `Rigidbody` on its own object");
}

void Chairobject::onContactBegin(const Contact& contact) {
    // Without a body object there is no pusher to ask, but the cat check below still runs.
    if (contact.bodyObject) {
        if (IObjects* pusher = contact.bodyObject->getComponent<IObjects>()) {
            pusher->chair(object());
        }
    }
    Stunnable* cat = catToStun(*this, contact);
    if (!cat) {
        return;
    }
    // Stunned before the chair's body is looked up, so a chair without one still stuns the cat.
    cat->_stuning();
    Rigidbody* body = require(getComponent<Rigidbody>(), "a rigid body");
    if (!body) {
        return;
    }
    // A cat facing (0, 0, 1) gives a force of (0, 100, 100).
    body->addForce(kCatPush * cat->facing() + Vec3(0.0f, kCatPush, 0.0f));
}

}  // namespace scurry::game
