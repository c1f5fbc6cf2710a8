#include "game/props/lamp_hit.h"

#include "engine/assets/component_registry.h"
#include "engine/core/contact.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/common/gathered_bodies.h"
#include "game/common/sound_cue.h"
#include "game/common/stunnable.h"
#include "game/props/stun_step.h"

namespace scurry::game {

namespace {
/// A cat knocks the lamp with this much force along its facing, and as much upwards, for one physics
/// step (unit: N).
constexpr float kCatPush = 100.0f;
}  // namespace

void LampHit::registerType(ComponentRegistry& registry) {
    registry.add<LampHit>("LampHit", "Props")
        .summary(
            "a lamp that falls apart when the mouse or a cat runs into it: needs a `Rigidbody` and a "
            "collider "
            "on its own object; its parts, each with a collider and a `Rigidbody`, are held until then")
        .field("ownRigidbody", &LampHit::ownRigidbody, "a `Rigidbody`")
        .unread()
        .field("topple", &LampHit::topple, "played when the lamp first comes apart; none: silent");
}

void LampHit::awake() {
    childrenCollider = gatherInChildren<Collider>(object());
    childrenRigidbody = gatherInChildren<Rigidbody>(object());
}

void LampHit::start() {
    RagdollActivate(false);
    Collider* own = require(getComponent<Collider>(), "a collider");
    if (!own) {
        return;
    }
    // The gathered lists include the lamp's own components, so the hold above has just switched
    // them off; turning them back on has to come after it.
    own->setEnabled(true);
    Rigidbody* body = require(getComponent<Rigidbody>(), "a rigid body");
    if (!body) {
        return;
    }
    body->setKinematic(false);
}

void LampHit::onContactBegin(const Contact& contact) {
    if (contact.otherHasTag("mouse")) {
        // The mouse only lets the parts go: they fall under their own weight.
        fallApart();
    }
    if (contact.otherHasTag("cat")) {
        Stunnable* cat = catToStun(*this, contact);
        if (!cat) {
            return;
        }
        cat->_stuning();
        Rigidbody* body = require(getComponent<Rigidbody>(), "a rigid body");
        if (!body) {
            return;
        }
        body->addForce(kCatPush * cat->facing() + Vec3(0.0f, kCatPush, 0.0f));
        fallApart();
    }
}

void LampHit::RagdollActivate(bool active) {
    setCollidersEnabled(childrenCollider, active);
    setBodiesKinematic(childrenRigidbody, !active);
}

void LampHit::fallApart() {
    if (!fallen_) {
        fallen_ = true;
        playCue(*this, topple);
    }
    RagdollActivate(true);
    Collider* own = require(getComponent<Collider>(), "a collider");
    if (!own) {
        return;
    }
    own->setEnabled(false);
    // Without its collider the lamp's own body holds nothing and meets nothing: left dynamic it would
    // fall through the floor for ever. It stays where the lamp stood while its parts fall.
    if (Rigidbody* body = require(getComponent<Rigidbody>(), "a rigid body")) {
        body->setKinematic(true);
    }
}

}  // namespace scurry::game
