/*
 * Hands the ball to the pusher on the body it touches, whose dop decides what happens to it.
 */
#include "game/props/ball_object.h"

#include "engine/assets/component_registry.h"
#include "engine/core/contact.h"
#include "game/props/iobjects.h"

namespace scurry::game {

void BallObject::registerType(ComponentRegistry& registry) {
    registry.add<BallObject>("BallObject", "Props")
        .summary("a ball that a pusher (`ObjectHit`) it touches pushes away; needs a `Rigidbody`");
}

void BallObject::onContactBegin(const Contact& contact) {
    // Without a body object there is nothing to search for a pusher.
    if (!contact.bodyObject) {
        return;
    }
    if (IObjects* pusher = contact.bodyObject->getComponent<IObjects>()) {
        pusher->dop(object());
    }
}

}  // namespace scurry::game
