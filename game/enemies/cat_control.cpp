/*
 * Drives an enemy that searches, chases and catches, as a state machine stepped once a frame while
 * the game is active. update() acts on currentBehaviour: the state's own step sets the speed and
 * turns the transform, then Move() makes a body velocity of the two. start() gathers the parts and
 * hands over to startUp(), which waits for the game's start flag before letting the cat run.
 * Routines time the stun, the pass-through and the sighting mark, and share hitActive, walkSpeed
 * and sightings with the frame code.
 */
#include "game/enemies/cat_control.h"

#include "engine/anim/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/core/contact.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "game/common/sound_cue.h"
#include "game/common/steering.h"
#include "game/common/template_copy.h"
#include "game/enemies/pass_through.h"
#include "game/enemies/wall_search.h"
#include "game/game_flow/game_manager.h"
#include "game/game_flow/globals.h"

namespace scurry::game {

void CatControl::registerType(ComponentRegistry& registry) {
    registry.add<CatControl>("CatControl", "Enemies")
        .field("followSpeed", &CatControl::followSpeed, "speed while chasing")
        .unit("m/s")
        .within(0, kFastestSpeed)
        .field("walkSpeed", &CatControl::walkSpeed, "speed while searching")
        .unit("m/s")
        .within(0, kFastestSpeed)
        .field("rotSpeed", &CatControl::rotSpeed, "scales the turn away from walls, 66 degrees per second")
        .unit("×")
        .field("lineRenderer", &CatControl::lineRenderer, "a `LineRenderer`")
        .unread()
        .field("hamster", &CatControl::hamster, "the mouse it chases and faces when it has caught it")
        .field("sightingMark", &CatControl::sightingMark,
               "shown over the cat's head for a second each time it first sees the mouse; none: no mark")
        .field("spotted", &CatControl::spotted,
               "played each time the cat first sees the mouse; needs an `AudioSource` on the same object; "
               "none: no sound")
        .field("caughtSound", &CatControl::caughtSound, "played as the cat catches the mouse; none: silent");
}

namespace {
/// The sighting mark's place over the cat's origin, and how long it shows.
constexpr Vec3 kMarkOffset{0.0f, 0.95f, 0.0f};
constexpr float kMarkSeconds = 1.0f;
}  // namespace

void CatControl::start() {
    GameManager* hub = hubOf(*this);
    // Without the manager the rest of the setup is skipped: no parts are looked up and startUp()
    // is not called.
    if (!hub) {
        return;
    }
    hub->Add_WinObserver(*this);
    hub->Add_LoseObserver(*this);
    physics_ = PhysicsWorld::of(engine());
    // The animation controller sits on the model, a child of the cat's object.
    animator_ = object().getComponentInChildren<Animator>();
    audioSource_ = getComponent<AudioSource>();
    // The AudioSource is demanded only when a clip is set, so a cat without a spotted sound needs
    // none. The clip is set once here and sighted() just plays it.
    if (!spotted.name.empty()) {
        if (AudioSource* source = require(audioSource_, "the AudioSource for spotted")) {
            source->setClip(spotted.name);
        }
    }
    catRigidbody_ = getComponent<Rigidbody>();
    Animator* animation = require(animator_, "animator");
    if (!animation) {
        return;
    }
    // Idle goes on before startUp() is called, since that routine turns it off as its last step.
    animation->setBool("Idle", true);
    startUp();
}

Routine CatControl::startUp() {
    Globals* globals = globalsOf(*this);
    if (!globals) {
        co_return;
    }
    co_await until([globals] { return globals->startActive; });
    currentBehaviour = States::searching;
    // Taken before any later stun zeroes walkSpeed, so that stunning() has a speed to restore.
    normalWalkSpeed = walkSpeed;
    moveSpeed = walkSpeed;
    rotSerchDirect = {-1, 1};
    catRunActive = true;
    globals->aiControlActive = true;
    if (Animator* animation = require(animator_, "animator")) {
        animation->setBool("Idle", false);
    }
}

void CatControl::update() {
    if (const Globals* globals = globalsOf(*this); !globals || !globals->isGameActive) {
        return;
    }
    // Tested before sawMouse_ is refreshed below. In the other order the flag would already match
    // the state and no sighting would be raised.
    if (currentBehaviour == States::following && !sawMouse_) {
        sighted();
    }
    // Caught and idle leave the flag alone, so only a frame spent searching readies the next
    // sighting.
    if (currentBehaviour == States::following || currentBehaviour == States::searching) {
        sawMouse_ = currentBehaviour == States::following;
    }
    switch (currentBehaviour) {
        case States::caught:
            catCaught();
            break;
        case States::following:
            mouseFollowing();
            break;
        case States::searching:
            searchCat();
            break;
        case States::idle:
            break;
    }
    // Last in the frame, so the velocity follows the heading and speed that the state has just
    // set.
    Move();
}

void CatControl::searchCat() {
    Animator* animation = require(animator_, "animator");
    if (!animation) {
        return;
    }
    // A stunned cat keeps whatever "follow" it had.
    if (hitActive) {
        animation->setBool("follow", false);
    }
    moveSpeed = walkSpeed;
    searchWalls(transform(), require(physics_, "the physics world"), engine().random(), kWalkerProbes,
                rotSpeed, engine().time().deltaTime,
                {catRunActive, firstHitActive, rotSerchDirect, rotIndex, rotateDirect, humanRotation});
    // A chase turns the transform but not humanRotation, so when the search resumes the cat swings
    // back at once to its stored heading.
    holdHeading(transform(), humanRotation);
}

void CatControl::sighted() {
    // The count also serves as the sighting's number: hideMark() compares it to tell whether its
    // own timer is still the latest.
    ++sightings;
    if (!spotted.name.empty()) {
        if (AudioSource* source = require(audioSource_, "the AudioSource for spotted")) {
            source->play();
        }
    }
    if (sightingMark.name.empty()) {
        return;
    }
    // The mark is made once and then shown and hidden. If the copy fails, mark_ stays empty and
    // the next sighting tries again.
    if (!mark_) {
        SceneObject* made = copyOf(*this, sightingMark, "the sighting mark");
        if (!made) {
            return;
        }
        // Parented before the local pose is set, so that offset and rotation are measured from the
        // cat and the mark moves with it.
        made->transform().setParent(&transform());
        made->transform().setLocalPosition(kMarkOffset);
        made->transform().setLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
        mark_ = made;
    }
    mark_->setActive(true);
    hideMark(sightings);
}

Routine CatControl::hideMark(int sighting) {
    co_await seconds(kMarkSeconds);
    // With sightings at 0 s and 0.6 s, the first timer ends at 1 s holding 1 while the count is 2,
    // so the mark stays until the second ends at 1.6 s.
    if (sighting == sightings && mark_) {
        mark_->setActive(false);
    }
}

void CatControl::mouseFollowing() {
    Animator* animation = require(animator_, "animator");
    SceneObject* target = require(hamster, "hamster");
    if (!animation || !target) {
        return;
    }
    animation->setBool("follow", true);
    moveSpeed = followSpeed;
    turnBySide(transform(), target->transform().position(), 1.0f, engine().time().deltaTime);
}

void CatControl::catCaught() {
    if (SceneObject* target = require(hamster, "hamster")) {
        transform().lookAt(target->transform().position());
    }
}

void CatControl::Move() {
    Rigidbody* body = require(catRigidbody_, "catRigidbody");
    if (!body) {
        return;
    }
    // The whole velocity is replaced, its vertical part included, so whatever pushes or falling
    // added since the last frame is dropped.
    body->setVelocity(catRunActive ? transform().forward() * moveSpeed : Vec3(0.0f));
}

void CatControl::onContactBegin(const Contact& contact) {
    const std::string& tag = contact.otherTag();
    if (tag == "wall") {
        // Changes the stored heading, not the transform, so it shows at the next searchCat(). The
        // sum is not wrapped: 350 becomes 530, which faces the same way as 170.
        humanRotation += 180.0f;
    }
    if (tag == "human" || tag == "cat" || tag == "mouse") {
        enemyRigidbodySet();
    }
    // A mouse contact runs this block as well as the one above. Nothing in this class clears
    // mouseCaughtActive, so later touches do not announce the loss again.
    if (tag == "mouse" && !mouseCaughtActive) {
        if (Rigidbody* body = require(catRigidbody_, "catRigidbody")) {
            body->setVelocity(Vec3(0.0f));
        }
        currentBehaviour = States::caught;
        playCue(*this, caughtSound);
        // The loss is told at once, whatever the cat was doing.
        if (Globals* globals = globalsOf(*this)) {
            // Written before the observers are notified, so one that reads the cause finds it set.
            globals->lossCause = LossCause::Caught;
        }
        if (GameManager* hub = hubOf(*this)) {
            hub->Notify_LoseObservers();
        }
        // catCaught() sets no speed, so this zero lasts and Move() keeps the cat in place while
        // the state is caught.
        moveSpeed = 0.0f;
        mouseCaughtActive = true;
    }
}

Routine CatControl::enemyRigidbodySet() {
    // For half a second the cat passes through the other character, neither falling nor sinking.
    if (!startPassingThrough(*this, catRigidbody_, "catRigidbody")) {
        co_return;
    }
    co_await seconds(0.5f);
    endPassingThrough(*this, catRigidbody_, "catRigidbody");
}

bool CatControl::takeStunningHit() {
    if (!hitActive) {
        return false;
    }
    // Cleared in the same call that accepts the hit, so a second prop is refused even before the
    // stun routine begins. A caller given true must go on to _stuning(), because in this class
    // only the end of stunning() sets the flag again.
    hitActive = false;
    return true;
}

void CatControl::_stuning() {
    stunning();
}

Vec3 CatControl::facing() const {
    return transform().forward();
}

Routine CatControl::stunning() {
    // walkSpeed is zeroed rather than moveSpeed, because searchCat() copies it into moveSpeed
    // every frame and would overwrite a zero put there.
    walkSpeed = 0.0f;
    Animator* animation = require(animator_, "animator");
    if (!animation) {
        co_return;
    }
    animation->setBool("Idle", true);
    co_await seconds(2.0f);
    walkSpeed = normalWalkSpeed;
    // Fetched again because the pointer from before the two-second wait may no longer be good.
    animation = require(animator_, "animator");
    if (!animation) {
        co_return;
    }
    animation->setBool("Idle", false);
    // Set last, so a new stun is not accepted until speed and animation are back.
    hitActive = true;
}

// Reached through the registration in start(). The player's win is the cat's defeat, hence the sad
// trigger; LoseScenario() puts the cat in idle instead.
void CatControl::WinScenario() {
    log().info("cat losee");
    if (Animator* animation = require(animator_, "animator")) {
        animation->setTrigger("sad");
    }
}

void CatControl::LoseScenario() {
    log().info("cat winn");
    if (Animator* animation = require(animator_, "animator")) {
        animation->setBool("Idle", true);
    }
}

}  // namespace scurry::game
