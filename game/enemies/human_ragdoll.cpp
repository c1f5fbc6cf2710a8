/*
 * Both callbacks let through only what is tagged "mouse" and then call goLimpTouched, so a solid
 * bump and a trigger entry start the same fall. The trigger path goes one step further and also
 * halts the mouse's animation, which a solid bump leaves running.
 */
#include "game/enemies/human_ragdoll.h"

#include "engine/anim/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/core/contact.h"
#include "engine/physics/collider.h"

namespace scurry::game {

void HumanRagdoll::registerType(ComponentRegistry& registry) {
    registry.add<HumanRagdoll>("HumanRagdoll", "Enemies")
        .summary(
            "the human going limp when the mouse touches it (G by hand): needs a `Rigidbody` and a "
            "`CapsuleCollider` on its own object and an `Animator` on it or below it; its limbs below, "
            "each with a collider and a `Rigidbody`, joined by joints, are held until then");
}

void HumanRagdoll::onContactBegin(const Contact& contact) {
    if (!contact.otherHasTag("mouse")) {
        return;
    }
    goLimpTouched();
}

void HumanRagdoll::onTriggerEnter(const TriggerEntry& entry) {
    if (!entry.otherHasTag("mouse")) {
        return;
    }
    goLimpTouched();
    // The mouse stops its walk too; its model, and so its animation, may sit below the collider's object.
    if (Animator* mouseAnimation = entry.colliderObject->getComponentInChildren<Animator>()) {
        // Nothing here switches it on again. A mouse without an Animator is skipped, and the human
        // has already gone limp by then.
        mouseAnimation->setEnabled(false);
    }
}

}  // namespace scurry::game
