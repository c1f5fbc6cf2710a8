#pragma once

#include <vector>

#include "engine/assets/sound_ref.h"
#include "engine/core/component.h"

namespace scurry {
class Collider;
class ComponentRegistry;
class Rigidbody;
}  // namespace scurry

namespace scurry::game {

/// A floor lamp that falls apart. It stands as one dynamic body with one collider on its own object,
/// its parts held (kinematic, colliders off). The mouse running into it lets the parts loose to fall
/// as they are; a cat that can be stunned is stunned, and the lamp is pushed along the cat's facing
/// and up as it comes apart. Every later contact does the same again: nothing puts the lamp back.
/// Once apart, the lamp's own body, left without a collider, is held where the lamp stood.
class LampHit : public Component {
public:
    Ref<Rigidbody> ownRigidbody;
    /// Every collider and rigid body of the lamp, its own included, gathered when it is created.
    std::vector<Ref<Collider>> childrenCollider;
    std::vector<Ref<Rigidbody>> childrenRigidbody;
    /// Played when the lamp first comes apart.
    SoundRef topple;

    static void registerType(ComponentRegistry& registry);

    void awake() override;
    void start() override;
    void onContactBegin(const Contact& contact) override;

    /// Loose (true): every gathered collider on and every body dynamic. Held (false): the reverse.
    void RagdollActivate(bool active);

private:
    /// The parts loose, the lamp's own collider off and its own body held where it stands.
    void fallApart();

    bool fallen_ = false;
};

}  // namespace scurry::game
