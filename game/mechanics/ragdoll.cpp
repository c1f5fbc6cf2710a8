/*
 * Switches a figure between its animated and its limp state. `start` gathers the parts and then
 * sets the animated state, so `findParts` has to run before any switch. `RagdollActivate` passes
 * one flag to the gathered parts and to the root, and `update` makes the figure limp when G is
 * pressed.
 */
#include "game/mechanics/ragdoll.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/props/gathered_bodies.h"

namespace scurry::game {

void Ragdoll::start() {
    findParts();
    RagdollActivate(false);
    // Must follow `RagdollActivate(false)`, which has just made the root kinematic; this makes it
    // dynamic again.
    if (Rigidbody* root = require(ownRigidbody, "ownRigidbody")) {
        root->setKinematic(false);
    }
}

void Ragdoll::findParts() {
    Animator* own = getComponent<Animator>();
    // An Animator on the object itself wins; the children are searched only without one.
    animator = own ? own : object().getComponentInChildren<Animator>();
    ownRigidbody = getComponent<Rigidbody>();
    capsuleCollider = getComponent<CapsuleCollider>();
    childrenCollider = gatherInChildren<Collider>(object());
    childrenRigidbody = gatherInChildren<Rigidbody>(object());
}

void Ragdoll::RagdollActivate(bool active) {
    switchParts(active);
    switchRoot(active);
}

void Ragdoll::switchParts(bool active) {
    setPartsLoose(childrenCollider, childrenRigidbody, active);
}

// The root gets the opposite of the flag: limp means Animator off, capsule off, and a kinematic
// body that detects no collisions. Each part is checked by itself, so a missing one does not keep
// the others from switching.
void Ragdoll::switchRoot(bool active) {
    if (Animator* animation = require(animator, "animator")) {
        animation->setEnabled(!active);
    }
    if (Rigidbody* root = require(ownRigidbody, "ownRigidbody")) {
        root->setDetectCollisions(!active);
        root->setKinematic(!active);
    }
    if (CapsuleCollider* capsule = require(capsuleCollider, "capsuleCollider")) {
        capsule->setEnabled(!active);
    }
}

void Ragdoll::goLimpTouched() {
    RagdollActivate(true);
    // Has to come after the switch, which has just turned the capsule off. Only the capsule comes
    // back; the root body stays kinematic.
    if (CapsuleCollider* capsule = require(capsuleCollider, "capsuleCollider")) {
        capsule->setEnabled(true);
    }
}

void Ragdoll::update() {
    const Input* input = engine().services().find<Input>();
    if (input && input->keyDown("G")) {
        RagdollActivate(true);
    }
}

}  // namespace scurry::game
