#include "game/player/mouse_ragdoll.h"

#include "engine/assets/component_registry.h"
#include "engine/core/contact.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace scurry::game {

namespace {
/// The push away from the cat and the lift, each for one physics step (unit: N).
constexpr float kAwayForce = 200.0f;
constexpr float kLiftForce = 50.0f;
}  // namespace

void MouseRagdoll::registerType(ComponentRegistry& registry) {
    registry.add<MouseRagdoll>("MouseRagdoll", "Player")
        .summary(
            "the mouse going limp and flying off when a cat touches it (G by hand): needs a `Rigidbody` and "
            "a `CapsuleCollider` on its own object and an `Animator` on it or below it; its parts below, "
            "each with a collider and a `Rigidbody`, joined by joints, are held until then")
        .field("childColl", &MouseRagdoll::childColl,
               "an object of the mouse whose collider goes on and off with the capsule");
}

void MouseRagdoll::onContactBegin(const Contact& contact) {
    if (!contact.otherHasTag("cat")) {
        return;
    }
    cat = contact.colliderObject;
    log().info("collision");
    goLimpTouched();
}

void MouseRagdoll::RagdollActivate(bool active) {
    switchParts(active);
    pushAwayFromCat();
    switchRoot(active);
    if (SceneObject* extra = childColl.get()) {
        if (Collider* collider = extra->getComponent<Collider>()) {
            collider->setEnabled(!active);
        }
    }
}

void MouseRagdoll::pushAwayFromCat() {
    const SceneObject* from = cat.get();
    if (!from) {
        return;
    }
    // Away along the floor: a cat's origin stands well above the mouse's, and the straight line from
    // it would drive the mouse into the floor instead of flinging it off.
    Vec3 offset = transform().position() - from->transform().position();
    offset.y = 0.0f;
    // A cat right over the mouse gives no side to push to: the lift alone.
    const Vec3 away = aboutZero(offset) ? Vec3(0.0f) : glm::normalize(offset);
    const Vec3 force = kAwayForce * away + kLiftForce * transform().up();
    for (const Ref<Rigidbody>& body : childrenRigidbody) {
        if (body) {
            body->addForce(force);
        }
    }
}

}  // namespace scurry::game
