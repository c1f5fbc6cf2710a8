#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/game_flow/observers.h"

namespace scurry {
class Animator;
class AudioSource;
class Rigidbody;
class VirtualCamera;
}  // namespace scurry

namespace scurry::game {

/// What the two ways of steering the mouse share: the same members, and the same start (registered
/// with the hub for wins and losses, the mouse's animation, sound and body looked up). The stick's
/// `PlayerController` and the swipe's `ControlTwo` each read the finger and move the body their own way.
class MouseSteering : public Component, public IWinObserver, public ILoseObserver {
public:
    /// Only the stick's steering reads it.
    float damp = 0.1f;
    bool gameActive = false;
    /// Set before the first frame; nothing reads it.
    bool speedUp = false;
    /// The last steering direction on the ground: (stick x, 0, stick y); only the stick writes it.
    Vec3 stickDirection{0.0f};
    float rotationSpeed = 0.0f;
    /// The stick scales its driving force by it; the swipe runs at it.
    float moveSpeed = 1.0f;
    Ref<VirtualCamera> cam1;

    void start() override;

    Animator* animator() const { return animator_.get(); }
    Rigidbody* playerRigidbody() const { return playerRigidbody_.get(); }

protected:
    Ref<Animator> animator_;
    Ref<AudioSource> audioSource_;
    Ref<Rigidbody> playerRigidbody_;
};

}  // namespace scurry::game
