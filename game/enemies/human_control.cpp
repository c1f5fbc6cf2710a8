#include "game/enemies/human_control.h"

#include "engine/anim/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/core/contact.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "game/common/ragdoll.h"
#include "game/common/steering.h"
#include "game/enemies/pass_through.h"
#include "game/enemies/wall_search.h"
#include "game/game_flow/globals.h"

namespace scurry::game {

void HumanControl::registerType(ComponentRegistry& registry) {
    registry.add<HumanControl>("HumanControl", "Enemies")
        .field("followSpeed", &HumanControl::followSpeed, "speed while running away")
        .unit("m/s")
        .within(0, kFastestSpeed)
        .field("walkSpeed", &HumanControl::walkSpeed, "speed while searching")
        .unit("m/s")
        .within(0, kFastestSpeed)
        .field("rotSpeed", &HumanControl::rotSpeed, "scales the turn away from walls, 66 degrees per second")
        .unit("×")
        .field("lineRenderer", &HumanControl::lineRenderer, "a `LineRenderer`")
        .unread()
        .field("hamster", &HumanControl::hamster, "the mouse it runs away from")
        .field("viewRadius", &HumanControl::viewRadius, "the human sees with its `HumanVision`")
        .unit("m")
        .unread()
        .field("viewAngle", &HumanControl::viewAngle, "")
        .unit("degrees")
        .unread()
        .field("targetMask", &HumanControl::targetMask, "")
        .unread()
        .field("obstacleMask", &HumanControl::obstacleMask, "")
        .unread();
}

void HumanControl::start() {
    currentBehaviour = States::searching;
    moveSpeed = walkSpeed;
    rotSerchDirect = {-1, 1};
    humanRunActive = true;
    physics_ = PhysicsWorld::of(engine());
    // The animation controller sits on the model, a child of the human's object.
    animator_ = object().getComponentInChildren<Animator>();
    audioSource_ = getComponent<AudioSource>();
    hamsterRigidbody_ = getComponent<Rigidbody>();
    if (Globals* globals = globalsOf(*this)) {
        globals->aiControlActive = true;
    }
}

void HumanControl::update() {
    // Whatever the game's flags: the human walks before, during and after play.
    switch (currentBehaviour) {
        case States::escaping:
            mouseEscaping();
            break;
        case States::searching:
            searchHuman();
            break;
        case States::stopping:
            break;
    }
    Move();
}

void HumanControl::searchHuman() {
    Animator* animation = require(animator_, "animator");
    if (!animation) {
        return;
    }
    animation->setBool("follow", false);
    moveSpeed = walkSpeed;
    searchWalls(transform(), require(physics_, "the physics world"), engine().random(), kWalkerProbes,
                rotSpeed, engine().time().deltaTime,
                {humanRunActive, firstHitActive, rotSerchDirect, rotIndex, rotateDirect, humanRotation},
                keptOff_);
    holdHeading(transform(), humanRotation);
}

void HumanControl::keepOff(SceneObject& area) {
    for (const Ref<SceneObject>& kept : keptOff_) {
        if (kept.get() == &area) {
            return;
        }
    }
    keptOff_.emplace_back(&area);
}

void HumanControl::enteredArea(const SceneObject& area) {
    for (const Ref<SceneObject>& kept : keptOff_) {
        if (kept.get() == &area) {
            humanRotation += 180.0f;
            return;
        }
    }
}

void HumanControl::mouseEscaping() {
    Animator* animation = require(animator_, "animator");
    SceneObject* target = require(hamster, "hamster");
    if (!animation || !target) {
        return;
    }
    animation->setBool("follow", true);
    moveSpeed = followSpeed;
    // Away from the mouse's side. The search heading is left alone, so once the mouse is out of sight
    // the next search step puts the human straight back on it.
    turnBySide(transform(), target->transform().position(), -1.0f, engine().time().deltaTime);
}

void HumanControl::Move() {
    Rigidbody* body = require(hamsterRigidbody_, "hamsterRigidbody");
    // A fainted human's root collides with nothing: it stays where the human fell.
    if (!body || isLimpRoot(*body)) {
        return;
    }
    body->setVelocity(humanRunActive ? transform().forward() * moveSpeed : Vec3(0.0f));
}

void HumanControl::onContactBegin(const Contact& contact) {
    // The mouse running into the human changes nothing here.
    const std::string& tag = contact.otherTag();
    if (tag == "wall") {
        humanRotation += 180.0f;
    }
    if (tag == "human" || tag == "cat") {
        enemyRigidbodySet();
    }
}

Routine HumanControl::enemyRigidbodySet() {
    // For a tenth of a second the human passes through the other character, neither falling nor sinking.
    if (!startPassingThrough(*this, hamsterRigidbody_, "hamsterRigidbody")) {
        co_return;
    }
    co_await seconds(0.1f);
    endPassingThrough(*this, hamsterRigidbody_, "hamsterRigidbody");
}

}  // namespace scurry::game
