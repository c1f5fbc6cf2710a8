#include "game/props/table_hit.h"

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
/// The pieces fly this long after the hit (unit: s).
constexpr float kThrowDelay = 0.01f;
/// Each direct child is thrown with this much force against the hitter's facing, for one physics step:
/// a body running straight in gets the pieces back towards it (unit: N).
constexpr float kThrowBack = 200.0f;
/// And with this much along the hitter's up (unit: N).
constexpr float kThrowUp = 50.0f;
}  // namespace

void TableHit::registerType(ComponentRegistry& registry) {
    registry.add<TableHit>("TableHit", "Props")
        .summary(
            "a table that the mouse or a cat breaks once, running into a collider on its root: every direct "
            "child of the root needs a collider and a `Rigidbody` and is thrown back at the hitter")
        .field("tableElements", &TableHit::tableElements,
               "the holder of the loose pieces, held until the table breaks")
        .field("ownRigidbody", &TableHit::ownRigidbody, "a `Rigidbody`")
        .unread()
        .field("smokeParticle", &TableHit::smokeParticle,
               "the holder whose direct children, inactive, are shown when the mouse breaks the table")
        .field("coinsPrefab", &TableHit::coinsPrefab, "")
        .unread()
        .field("coins", &TableHit::coins, "")
        .unread()
        .field("coinInstPosition", &TableHit::coinInstPosition, "")
        .unread()
        .field("breaking", &TableHit::breaking, "played as the table breaks; none: silent");
}

void TableHit::awake() {
    SceneObject* elements = require(tableElements, "tableElements");
    if (!elements) {
        return;
    }
    childrenCollider = gatherInChildren<Collider>(*elements);
    childrenRigidbody = gatherInChildren<Rigidbody>(*elements);
}

void TableHit::start() {
    RagdollActivate(false);
}

void TableHit::onContactBegin(const Contact& contact) {
    const bool byMouse = contact.otherHasTag("mouse");
    if (hitActive) {
        if (byMouse) {
            createParticleSmoke();
        }
        if (byMouse || contact.otherHasTag("cat")) {
            hitActive = false;
            playCue(*this, breaking);
            tableInventory(contact);
            for (Rigidbody* body : object().getComponentsInChildren<Rigidbody>()) {
                body->setKinematic(false);
            }
            for (Collider* collider : object().getComponentsInChildren<Collider>()) {
                collider->setEnabled(false);
            }
            RagdollActivate(true);
        }
    }
    // A broken table still stuns a cat that runs into it.
    if (Stunnable* cat = catToStun(*this, contact)) {
        cat->_stuning();
    }
}

void TableHit::RagdollActivate(bool active) {
    setPartsLoose(childrenCollider, childrenRigidbody, active);
}

Routine TableHit::createParticleSmoke() {
    SceneObject* holder = require(smokeParticle, "smokeParticle");
    if (!holder) {
        co_return;
    }
    // A copy: a smoke effect that wakes may make objects of its own.
    const std::vector<Transform*> effects = holder->transform().children();
    for (Transform* effect : effects) {
        effect->object().setActive(true);
    }
}

Routine TableHit::tableInventory(Contact collision) {
    // Only a handle outlives the wait: the hitter may be gone by then.
    const Ref<SceneObject> hitterRef = collision.bodyObject;
    co_await seconds(kThrowDelay);
    SceneObject* hitter = require(hitterRef, "the body that broke the table");
    if (!hitter) {
        co_return;
    }
    // The child count is read again on every pass.
    for (int i = 0; i < transform().childCount(); ++i) {
        SceneObject& child = transform().child(i)->object();
        Collider* collider = require(child.getComponent<Collider>(), "the collider of " + child.path());
        if (!collider) {
            co_return;
        }
        collider->setEnabled(true);
        Rigidbody* body = require(child.getComponent<Rigidbody>(), "the rigid body of " + child.path());
        if (!body) {
            co_return;
        }
        const Transform& facing = hitter->transform();
        body->addForce(-kThrowBack * facing.forward());
        body->addForce(kThrowUp * facing.up());
    }
}

}  // namespace scurry::game
