#include "game/common/ragdoll.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/common/gathered_bodies.h"

namespace scurry::game {

namespace {
/// A limp root's drag: a step's push is all but spent in the next step (unit: 1/s).
constexpr float kLimpRootDrag = 1000.0f;
}  // namespace

void Ragdoll::start() {
    findParts();
    RagdollActivate(false);
    if (Rigidbody* root = require(ownRigidbody, "ownRigidbody")) {
        root->setKinematic(false);
    }
}

void Ragdoll::findParts() {
    Animator* own = getComponent<Animator>();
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
    if (active) {
        letPartsGo();
    }
}

void Ragdoll::letPartsGo() {
    // Whatever goes on moving or turning the root (the human's walk turns it every frame) would carry
    // the loose parts with it, as a parent carries its children: they leave it where they are.
    std::vector<Transform*> holders;
    for (const Ref<Rigidbody>& part : childrenRigidbody) {
        if (!part || part.get() == ownRigidbody.get()) {
            continue;
        }
        Transform* holder = &part->transform();
        while (holder->parent() && holder->parent() != &transform()) {
            holder = holder->parent();
        }
        if (holder->parent() == &transform() &&
            std::find(holders.begin(), holders.end(), holder) == holders.end()) {
            holders.push_back(holder);
        }
    }
    for (Transform* holder : holders) {
        holder->setParent(nullptr, true);
    }
}

void Ragdoll::switchRoot(bool active) {
    if (Animator* animation = require(animator, "animator")) {
        animation->setEnabled(!active);
    }
    if (Rigidbody* root = require(ownRigidbody, "ownRigidbody")) {
        root->setDetectCollisions(!active);
        root->setKinematic(!active);
        // A limp root collides with nothing: under gravity, or going on as it went, it would pass
        // through the floor or the walls for good, and with it what keeps to it (the follow camera,
        // the cat's stare, the human's sight). A push it gets as it goes limp moves it for its step;
        // the drag then stops it within a few centimetres, short of any wall the mouse was against.
        if (active) {
            root->setUseGravity(false);
            root->setVelocity(Vec3(0.0f));
            root->setAngularVelocity(Vec3(0.0f));
            root->setDrag(kLimpRootDrag);
        }
    }
    if (CapsuleCollider* capsule = require(capsuleCollider, "capsuleCollider")) {
        capsule->setEnabled(!active);
    }
}

void Ragdoll::goLimpTouched() {
    RagdollActivate(true);
    if (CapsuleCollider* capsule = require(capsuleCollider, "capsuleCollider")) {
        capsule->setEnabled(true);
    }
}

bool isLimpRoot(const Rigidbody& body) {
    return !body.detectCollisions();
}

void Ragdoll::update() {
    const Input* input = engine().services().find<Input>();
    if (input && input->keyDown("G")) {
        RagdollActivate(true);
    }
}

}  // namespace scurry::game
