#pragma once

#include <vector>

#include "engine/core/component.h"

namespace scurry {
class Animator;
class AudioSource;
class ComponentRegistry;
class PhysicsWorld;
class Rigidbody;
}  // namespace scurry

namespace scurry::game {

/// The hamster, a character in the rooms (not the player's mouse). It stays put until its HamsterArea
/// (on a child) sees a cat come near; then, while a level is in play, it runs straight on, steering away
/// from walls only, until the cat is far enough away. A cat that touches it catches it, and the level
/// is lost.
class HamsterControl : public Component {
public:
    enum class States { toEscape = 0, Idle = 1, caughting = 2 };

    States currentBehaviour = States::toEscape;
    float moveSpeed = 2.0f;
    float rotSpeed = 1.0f;
    /// The hamster is driven forward while running; set before its first frame.
    bool hamsterRunActive = false;
    /// The next wall straight ahead draws a new turning direction.
    bool firstHitActive = true;
    /// The two turning directions, made before the first frame.
    std::vector<int> rotSerchDirect;
    int rotIndex = 0;
    /// The way the hamster turns from a wall straight ahead: -1 or +1.
    int rotateDirect = 0;
    /// The heading the hamster is held to while running; every turn adds to it (unit: degrees).
    float hamsterRotation = 0.0f;

    static void registerType(ComponentRegistry& registry);

    void start() override;
    void update() override;
    void onContactBegin(const Contact& contact) override;

    void hamsterVision();

    Animator* animator() const { return animator_.get(); }
    Rigidbody* hamsterRigidbody() const { return hamsterRigidbody_.get(); }

private:
    void hamsterRot();
    void Move();

    Ref<Animator> animator_;
    Ref<Rigidbody> hamsterRigidbody_;
    Ref<AudioSource> audioSource_;
    PhysicsWorld* physics_ = nullptr;
    /// The loss this hamster's catch announces has been announced.
    bool lossTold_ = false;
};

}  // namespace scurry::game
