#pragma once

#include <vector>

#include "engine/assets/sound_ref.h"
#include "engine/assets/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/common/stunnable.h"
#include "game/game_flow/observers.h"

namespace scurry {
class Animator;
class AudioSource;
class ComponentRegistry;
class LineRenderer;
class PhysicsWorld;
class Rigidbody;
}  // namespace scurry

namespace scurry::game {

/// The cat. Once play starts it walks forward through the rooms and steers away from walls with three
/// short ray probes; while its vision cone (a FieldOfView on a child) sees the mouse it chases it,
/// faster; touching the mouse catches it and loses the level. Furniture that it crashes into stuns it
/// for two seconds. The cone writes `currentBehaviour` every 0.1 s; the cat writes it when play starts
/// and when it catches the mouse.
///
/// The moment the cat turns from searching to following in play, it shows that it has seen the mouse:
/// a mark over its head for a second and a sound. Once per sighting: the cat must lose the mouse and
/// search again before the next one raises the cue again.
class CatControl : public Component, public IWinObserver, public ILoseObserver, public Stunnable {
public:
    enum class States { searching = 0, following = 1, idle = 2, caught = 3 };

    float followSpeed = 3.0f;
    /// 0 during a stun.
    float walkSpeed = 1.5f;
    float rotSpeed = 1.0f;
    /// walkSpeed as it was when play started, brought back after a stun.
    float normalWalkSpeed = 0.0f;
    /// The cat is driven forward: false until play starts.
    bool catRunActive = false;
    /// The next wall straight ahead draws a new turning direction.
    bool firstHitActive = true;
    /// The two turning directions, made when play starts.
    std::vector<int> rotSerchDirect;
    int rotIndex = 0;
    /// The way the cat turns from a wall straight ahead: -1 or +1.
    int rotateDirect = 0;
    /// The heading the search holds the cat to; every turn adds to it (unit: degrees).
    float humanRotation = 0.0f;
    /// The current forward speed (unit: m/s).
    float moveSpeed = 0.0f;
    Ref<LineRenderer> lineRenderer;
    Ref<SceneObject> hamster;
    States currentBehaviour = States::searching;
    /// The cat can be stunned now; false from a stunning hit until the stun is over.
    bool hitActive = true;
    /// The mouse has been caught.
    bool mouseCaughtActive = false;
    /// Shown over the cat for a second at each sighting; made at the first.
    TemplateRef sightingMark;
    /// Played at each sighting, on the cat's AudioSource.
    SoundRef spotted;
    /// Played as the cat catches the mouse.
    SoundRef caughtSound;
    /// Sightings so far.
    int sightings = 0;

    static void registerType(ComponentRegistry& registry);

    void start() override;
    void update() override;
    void onContactBegin(const Contact& contact) override;

    void searchCat();
    bool takeStunningHit() override;
    /// Starts a stun.
    void _stuning() override;
    Vec3 facing() const override;
    /// Two seconds without walking; then the cat can be stunned again.
    Routine stunning();

    void WinScenario() override;
    void LoseScenario() override;

    Animator* animator() const { return animator_.get(); }
    Rigidbody* catRigidbody() const { return catRigidbody_.get(); }

private:
    Routine startUp();
    Routine enemyRigidbodySet();
    void mouseFollowing();
    void catCaught();
    void Move();
    /// The cat has just seen the mouse: the mark and the sound.
    void sighted();
    /// Hides the mark a second after the sighting `sighting`, unless another has come since.
    Routine hideMark(int sighting);

    Ref<Animator> animator_;
    Ref<Rigidbody> catRigidbody_;
    Ref<AudioSource> audioSource_;
    PhysicsWorld* physics_ = nullptr;
    /// Whether the cat was following the mouse as of its last frame in play.
    bool sawMouse_ = false;
    Ref<SceneObject> mark_;
};

}  // namespace scurry::game
