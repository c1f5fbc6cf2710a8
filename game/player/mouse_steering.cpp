#include "game/player/mouse_steering.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "game/game_flow/game_manager.h"

namespace scurry::game {

void MouseSteering::start() {
    GameManager* hub = hubOf(*this);
    if (!hub) {
        return;
    }
    hub->Add_WinObserver(*this);
    hub->Add_LoseObserver(*this);
    speedUp = true;
    // The animation controller sits on the model, a child of the mouse's object.
    animator_ = object().getComponentInChildren<Animator>();
    audioSource_ = getComponent<AudioSource>();
    playerRigidbody_ = getComponent<Rigidbody>();
}

}  // namespace scurry::game
