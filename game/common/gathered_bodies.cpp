/*
 * Switches whole lists of gathered parts between physics-driven and held, leaving the lists
 * themselves unchanged.
 */
#include "game/common/gathered_bodies.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace scurry::game {

void setCollidersEnabled(const std::vector<Ref<Collider>>& colliders, bool enabled) {
    for (const Ref<Collider>& collider : colliders) {
        if (collider) {
            collider->setEnabled(enabled);
        }
    }
}

void setBodiesKinematic(const std::vector<Ref<Rigidbody>>& bodies, bool kinematic) {
    for (const Ref<Rigidbody>& body : bodies) {
        if (body) {
            body->setKinematic(kinematic);
        }
    }
}

// The lists can include the root's own body and colliders, since gathering starts at the object
// itself; Ragdoll therefore sets its root after this call, to the opposite state.
void setPartsLoose(const std::vector<Ref<Collider>>& colliders, const std::vector<Ref<Rigidbody>>& bodies,
                   bool loose) {
    setCollidersEnabled(colliders, loose);
    for (const Ref<Rigidbody>& body : bodies) {
        if (body) {
            body->setDetectCollisions(loose);
            body->setKinematic(!loose);
        }
    }
}

}  // namespace scurry::game
