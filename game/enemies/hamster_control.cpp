#include "game/enemies/hamster_control.h"

#include "engine/anim/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/core/contact.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/common/steering.h"
#include "game/enemies/wall_search.h"
#include "game/game_flow/game_manager.h"
#include "game/game_flow/globals.h"

namespace scurry::game {

void HamsterControl::registerType(ComponentRegistry& registry) {
    registry.add<HamsterControl>("HamsterControl", "Enemies")
        .field("moveSpeed", &HamsterControl::moveSpeed, "speed while running from a cat")
        .unit("m/s")
        .within(0, kFastestSpeed)
        .field("rotSpeed", &HamsterControl::rotSpeed,
               "scales the turn away from walls, 66 degrees per second")
        .unit("×");
}

void HamsterControl::start() {
    rotSerchDirect = {-1, 1};
    hamsterRunActive = true;
    physics_ = PhysicsWorld::of(engine());
    // The animation controller, if any, sits on the model, a child of the hamster's object.
    animator_ = object().getComponentInChildren<Animator>();
    audioSource_ = getComponent<AudioSource>();
    hamsterRigidbody_ = getComponent<Rigidbody>();
    Globals* globals = globalsOf(*this);
    if (!globals) {
        return;
    }
    globals->aiControlActive = true;
    currentBehaviour = States::Idle;
}

void HamsterControl::update() {
    // Otherwise the body is left to the physics: a hamster that stops running glides to a halt.
    const Globals* globals = globalsOf(*this);
    if (!globals || !globals->isGameActive || currentBehaviour != States::toEscape) {
        return;
    }
    hamsterRot();
    hamsterVision();
    Move();
}

void HamsterControl::hamsterRot() {
    holdHeading(transform(), hamsterRotation);
}

void HamsterControl::hamsterVision() {
    // The heading turned here shows from the next frame's hamsterRot on.
    searchWalls(transform(), require(physics_, "the physics world"), engine().random(), kHamsterProbes,
                rotSpeed, engine().time().deltaTime,
                {hamsterRunActive, firstHitActive, rotSerchDirect, rotIndex, rotateDirect, hamsterRotation});
}

void HamsterControl::Move() {
    Rigidbody* body = require(hamsterRigidbody_, "hamsterRigidbody");
    if (!body) {
        return;
    }
    body->setVelocity(hamsterRunActive ? transform().forward() * moveSpeed : Vec3(0.0f));
}

void HamsterControl::onContactBegin(const Contact& contact) {
    const std::string& tag = contact.otherTag();
    if (tag == "wall") {
        hamsterRotation += 180.0f;
    }
    if (tag == "cat") {
        currentBehaviour = States::caughting;
        // A caught hamster loses the level just as a caught mouse does, so the fail panel and its
        // restart follow; the loss handling also ends play. Told once per hamster.
        if (!lossTold_) {
            lossTold_ = true;
            if (Globals* globals = globalsOf(*this)) {
                globals->lossCause = LossCause::HamsterCaught;
            }
            if (GameManager* hub = hubOf(*this)) {
                hub->Notify_LoseObservers();
            }
        }
    }
}

}  // namespace scurry::game
