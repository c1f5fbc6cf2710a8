#pragma once

#include <vector>

#include "engine/core/component.h"

namespace scurry {
class Collider;
class ComponentRegistry;
class Rigidbody;
}  // namespace scurry

namespace scurry::game {

/// A cabinet door that bursts open. On every contact, by anything, each rigid body gathered on the
/// door's object and below it is let loose and pushed out along its own forward axis, and each gathered
/// collider is switched on. Until the first contact the door stays as the level template made it.
class CabinetDoorOpen : public Component {
public:
    /// Gathered when the door is created, its own object's included.
    std::vector<Ref<Rigidbody>> childrenRigidbody;
    std::vector<Ref<Collider>> childrenCollider;

    static void registerType(ComponentRegistry& registry);

    void awake() override;
    void onContactBegin(const Contact& contact) override;
};

}  // namespace scurry::game
