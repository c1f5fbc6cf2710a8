#pragma once

#include <vector>

#include "engine/assets/sound_ref.h"
#include "engine/assets/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace scurry {
class Collider;
class ComponentRegistry;
class Rigidbody;
}  // namespace scurry

namespace scurry::game {

/// A table that breaks, once. The first time the mouse or a cat runs into its root, every body of the
/// table is let loose and every collider switched off; the loose pieces under `tableElements` get
/// their colliders back at once, and 0.01 s later each direct child of the root gets its own collider
/// back and is thrown back against the hitter's facing and up. When the mouse broke it, the smoke
/// effects under `smokeParticle` are shown. A cat that runs into it while it can be stunned is stunned,
/// whole table or broken.
///
/// Every direct child of the root carries a collider and a rigid body; the loose pieces are held
/// (kinematic, colliders off, detecting no collisions) until the break.
class TableHit : public Component {
public:
    /// The table is still whole; never true again once it has broken.
    bool hitActive = true;
    Ref<SceneObject> tableElements;
    Ref<Rigidbody> ownRigidbody;
    /// Every collider and rigid body on tableElements and below it, gathered when the table is created.
    std::vector<Ref<Collider>> childrenCollider;
    std::vector<Ref<Rigidbody>> childrenRigidbody;
    Ref<SceneObject> smokeParticle;
    TemplateRef coinsPrefab;
    Ref<SceneObject> coins;
    Ref<SceneObject> coinInstPosition;
    /// Played as the table breaks.
    SoundRef breaking;

    static void registerType(ComponentRegistry& registry);

    void awake() override;
    void start() override;
    void onContactBegin(const Contact& contact) override;

    /// Loose (true): the pieces' colliders on, their bodies detecting collisions and dynamic. Held
    /// (false): the reverse.
    void RagdollActivate(bool active);

private:
    Routine createParticleSmoke();
    /// Throws the root's direct children, 0.01 s after `collision`, against its hitter's facing then.
    Routine tableInventory(Contact collision);
};

}  // namespace scurry::game
