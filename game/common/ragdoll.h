#pragma once

#include <vector>

#include "engine/core/component.h"

namespace scurry {
class Animator;
class CapsuleCollider;
class Collider;
class Rigidbody;
}  // namespace scurry

namespace scurry::game {

/// A character that can go limp. Alive, it is one dynamic root body with a capsule collider, moved by
/// its own code and animated; its parts (each with a rigid body and a collider, below the root) are
/// held: kinematic, detecting no collisions, colliders off. Limp, the parts are loose physical bodies
/// and the root stops colliding and animating. Nothing brings a limp character back: a reload makes a
/// new one.
///
/// The lookups are made once, before the first frame: a character's model, parts and all, is often
/// built from a template as the level wakes, after this component.
class Ragdoll : public Component {
public:
    /// The character's animation controller: on its own object or, when the model is a child, the
    /// first one below it.
    Ref<Animator> animator;
    Ref<Rigidbody> ownRigidbody;
    Ref<CapsuleCollider> capsuleCollider;
    /// Every collider and rigid body of the character, the root's own included, in hierarchy order.
    std::vector<Ref<Collider>> childrenCollider;
    std::vector<Ref<Rigidbody>> childrenRigidbody;

    /// Finds the parts, then alive, with the root body dynamic.
    void start() override;
    /// G, a development test key, makes the character limp by hand.
    void update() override;

    /// Limp (true) or alive (false).
    virtual void RagdollActivate(bool active);

protected:
    void findParts();
    /// The parts let loose (true) or held (false); the root, being in the lists, goes with them. Loose
    /// parts also leave the root's hierarchy (letPartsGo).
    void switchParts(bool active);
    /// The root's children that hold parts become objects of their own, where they are.
    void letPartsGo();
    /// The root, its capsule and the animation as alive (false) or limp (true); this overrules
    /// switchParts for the root and its capsule. A limp root also stops where it is.
    void switchRoot(bool active);
    /// Limp after being touched: as RagdollActivate(true), then the capsule back on (the limp root
    /// no longer collides, so it meets nothing).
    void goLimpTouched();
};

/// Whether `body` is a limp character's root, which collides with nothing: code that drives a
/// character leaves such a root alone, or it would carry it, and what keeps to it (the follow camera,
/// the character's sight), through walls and out of the level.
bool isLimpRoot(const Rigidbody& body);

}  // namespace scurry::game
