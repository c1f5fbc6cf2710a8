/*
 * Gathers a door's bodies and colliders once, on creation, and on contact frees and pushes those
 * same bodies. Nothing records that the door has opened, so each further contact pushes again.
 */
#include "game/props/cabinet_door_open.h"

#include "engine/assets/component_registry.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/common/gathered_bodies.h"

namespace scurry::game {

namespace {
/// Each push along a door part's own forward axis, for one physics step (unit: N).
constexpr float kDoorPush = 50.0f;
}  // namespace

void CabinetDoorOpen::registerType(ComponentRegistry& registry) {
    registry.add<CabinetDoorOpen>("CabinetDoorOpen", "Props")
        .summary(
            "a door that every contact pushes open along its own forward axis: the rigid bodies on its "
            "object and below it are let loose and their colliders switched on");
}

void CabinetDoorOpen::awake() {
    childrenRigidbody = gatherInChildren<Rigidbody>(object());
    childrenCollider = gatherInChildren<Collider>(object());
}

void CabinetDoorOpen::onContactBegin(const Contact& /*contact*/) {
    for (const Ref<Rigidbody>& body : childrenRigidbody) {
        if (body) {
            // Released before the push, because a force does not move a kinematic body.
            body->setKinematic(false);
            // The axis is read from each part as it stands now, so parts facing different ways fly
            // apart.
            body->addForce(kDoorPush * body->transform().forward());
        }
    }
    setCollidersEnabled(childrenCollider, true);
}

}  // namespace scurry::game
