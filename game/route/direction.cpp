/*
 * Leads the mouse through a list of targets, keeping the marker, the screen arrow and the active
 * target in step with one index held in the session's Globals. start sets up the sound, the hub
 * and the index, then launches startUp, which waits for play to begin before it makes the marker.
 * From then on update aims the arrow, while indexChange handles a target being reached and starts
 * two routines: one spins the marker out, the other brings it back later. These routines overlap,
 * so sequence, spins_ and finished_ decide which of them may still touch the marker.
 */
#include "game/route/direction.h"

#include <algorithm>

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/common/template_copy.h"
#include "game/game_flow/game_manager.h"
#include "game/game_flow/globals.h"
#include "game/player/inventory.h"
#include "game/route/ui_direction.h"

namespace scurry::game {

namespace {
/// The pulse: down to this local scale and back, 0.3 s each way.
constexpr float kPulseScale = 0.2f;
constexpr float kPulseSeconds = 0.3f;
/// The spin-out stretches the marker up to this many times its own height, no further: a longer spike
/// would stand through the furniture over a target.
constexpr float kMaxStretch = 1.5f;
/// The marker is back over the next target this long after a target is reached.
constexpr float kReturnSeconds = 2.1f;
/// The cheese burst stands on the target, its pieces flying up.
constexpr Vec3 kBurstEuler{-90.0f, 0.0f, 0.0f};
}  // namespace

void Direction::registerType(ComponentRegistry& registry) {
    // Only what a level sets is registered. The public hamster, audio, currentTargetArrow,
    // sequence, oldScale, oldRotation, direction and distance are filled while the level runs.
    registry.add<Direction>("Direction", "Route and finish")
        .field("offset", &Direction::offset, "")
        .unit("m")
        .unread()
        .field("Targets", &Direction::Targets,
               "the route in visiting order: objects with a trigger collider and a `Targets`")
        .nonEmpty()
        .field("currentTargetPrefab", &Direction::currentTargetPrefab,
               "the marker that hovers and pulses over the current target")
        .field("currentTargetOffset", &Direction::currentTargetOffset,
               "the marker's offset from the current target, in world axes")
        .unit("m")
        .field("uiDir", &Direction::uiDir, "the screen arrow: a canvas element with a `UIdirection`")
        .field("cheeseParticlePrefab", &Direction::cheeseParticlePrefab,
               "the burst made at each target before the last, turned (-90, 0, 0)")
        .field("bubble", &Direction::bubble,
               "played at each target before the last; needs an `AudioSource` on the same object");
}

// Each missing piece ends the set-up where it is found, so startUp is reached only once the audio
// source, the hub, the arrow and the globals are all there.
void Direction::start() {
    audio = getComponent<AudioSource>();
    AudioSource* source = require(audio, "audio");
    if (!source) {
        return;
    }
    source->setClip(bubble.name);
    GameManager* hub = hubOf(*this);
    if (!hub) {
        return;
    }
    hub->Add_WinObserver(*this);
    hub->Add_LoseObserver(*this);
    SceneObject* arrow = require(uiDir, "uiDir");
    if (!arrow) {
        return;
    }
    arrow->setActive(false);
    Globals* globals = globalsOf(*this);
    if (!globals) {
        return;
    }
    // The index lives outside this component, so it is put back to the first target before startUp
    // can read it through currentTarget.
    globals->targetIndex = 0;
    hamster = scene().find("Hamster");
    startUp();
}

void Direction::update() {
    if (const Globals* globals = globalsOf(*this); globals && globals->startActive && !finished_) {
        headArrowDirection();
    }
}

Routine Direction::startUp() {
    const Globals* globals = globalsOf(*this);
    if (!globals) {
        co_return;
    }
    // The same flag gates update, so the arrow is neither shown nor aimed before play starts.
    co_await until([globals] { return globals->startActive; });
    SceneObject* arrow = require(uiDir, "uiDir");
    if (!arrow) {
        co_return;
    }
    arrow->setActive(true);
    targetEnabledSet();

    SceneObject* marker = copyOf(*this, currentTargetPrefab, "the marker");
    if (!marker) {
        co_return;
    }
    currentTargetArrow = marker;
    marker->transform().setPosition(Vec3(0.0f));
    marker->transform().setRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    marker->transform().setParent(transform().parent());
    SceneObject* first = currentTarget();
    if (!first) {
        co_return;
    }
    // Placed after the parenting, which makes the marker a sibling of this object rather than its
    // child.
    marker->transform().setPosition(first->transform().position() + currentTargetOffset);
    // Taken before the pulse starts changing the scale: this is the full size that every spin-out
    // and return restores, and the base of the stretch limit.
    oldScale = marker->transform().localScale();
    tweenScale();
}

SceneObject* Direction::currentTarget() {
    const Globals* globals = globalsOf(*this);
    if (!globals) {
        return nullptr;
    }
    const int targetIndex = globals->targetIndex;
    // With three targets, 0 to 2 pass; -1 or 3 warns and gives nullptr, which callers take as
    // nothing to do.
    if (targetIndex < 0 || targetIndex >= static_cast<int>(Targets.size())) {
        warnOnce("targetIndex", "Direction has no target " + std::to_string(targetIndex));
        return nullptr;
    }
    // Asked every frame: the warning's text is only made for a target that is gone.
    const Ref<SceneObject>& current = Targets[static_cast<std::size_t>(targetIndex)];
    return current ? current.get() : require(current, "Targets[" + std::to_string(targetIndex) + "]");
}

// Switches everything off first and then the current target on, so the one before needs no
// separate handling when the index moves.
void Direction::targetEnabledSet() {
    for (std::size_t i = 0; i < Targets.size(); ++i) {
        SceneObject* target = require(Targets[i], "Targets[" + std::to_string(i) + "]");
        if (!target) {
            return;
        }
        target->setActive(false);
    }
    if (SceneObject* current = currentTarget()) {
        current->setActive(true);
    }
}

void Direction::tweenScale() {
    Tweens* tweens = require(Tweens::of(engine()), "the tween service");
    SceneObject* marker = require(currentTargetArrow, "currentTargetArrow");
    if (!tweens || !marker) {
        return;
    }
    // One pulse at a time: two targets reached in quick succession bring two returns.
    sequence.kill();
    // The target scale is absolute, 0.2 on all three axes, not a share of the marker's size. Both
    // loop counts are endless, so the pulse runs until sequence is killed; a full down and up
    // takes 0.6 s.
    sequence = tweens->sequence()
                   .append(tweens->scaleTo(marker->transform(), Vec3(kPulseScale), kPulseSeconds)
                               .setLoops(-1, LoopType::Yoyo))
                   .appendInterval(0.0f)
                   .setLoops(-1, LoopType::Yoyo);
}

void Direction::indexChange(SceneObject& hitPoint) {
    SceneObject* current = currentTarget();
    // Targets are matched by name, not by identity, so the names along a route have to differ for
    // the order to hold.
    if (!current || hitPoint.name() != current->name()) {
        return;
    }
    Collider* trigger = require(hitPoint.getComponent<Collider>(), "the collider of " + hitPoint.path());
    if (!trigger) {
        return;
    }
    // Switched off so that the same target cannot be reached twice through this collider.
    trigger->setEnabled(false);
    targetArrowChangeFunction();
    Globals* globals = globalsOf(*this);
    if (!globals) {
        return;
    }
    // With five targets, indices 0 to 3 fall through to the burst and the advance, and index 4
    // ends the route. The index then stays on the last target.
    if (globals->targetIndex >= static_cast<int>(Targets.size()) - 1) {
        log().info("win");
        globals->playerControlActive = false;
        // Nothing is left to point at: the arrow goes now, the marker after its spin-out, and a return
        // still waiting from the target before never comes.
        finished_ = true;
        if (SceneObject* arrow = require(uiDir, "uiDir")) {
            arrow->setActive(false);
        }
        return;
    }
    SceneObject* burst = copyOf(*this, cheeseParticlePrefab, "the cheese burst");
    if (!burst) {
        return;
    }
    // current was fetched before the index moves, so the burst stands on the target just reached,
    // not the next one.
    burst->transform().setPosition(current->transform().position());
    burst->transform().setEulerAngles(kBurstEuler);
    AudioSource* source = require(audio, "audio");
    if (!source) {
        return;
    }
    source->play();
    SceneObject* mouse = require(hamster, "hamster");
    Inventory* row = mouse ? require(mouse->getComponent<Inventory>(), "the mouse's Inventory") : nullptr;
    if (!row) {
        return;
    }
    row->healthUp();
    // Must come before targetEnabledSet, which reads the index to choose what to activate: going
    // from 0 to 1 leaves only Targets[1] active.
    globals->targetIndex += 1;
    targetEnabledSet();
    targetArrowChangePos();
}

Routine Direction::targetArrowChangeFunction() {
    SceneObject* marker = require(currentTargetArrow, "currentTargetArrow");
    if (!marker) {
        co_return;
    }
    // The pulse has to stop before the scale is restored, as both write the marker's local scale.
    sequence.kill();
    marker->transform().setLocalScale(oldScale);
    // A spin-out started while another runs takes over from it.
    const int spin = ++spins_;
    float t = 0.0f;
    float w = 500.0f;
    while (t < 1.0f) {
        // Looked up again on each pass, because the marker may be gone after the wait for a frame.
        // A spin-out that has been overtaken leaves without hiding the marker, which is then up to
        // the newer one.
        marker = require(currentTargetArrow, "currentTargetArrow");
        if (!marker || spin != spins_) {
            co_return;
        }
        const float dt = engine().time().deltaTime;
        t += dt;
        // Grows by a growing step each frame: at 60 frames a second w climbs from 500 to roughly
        // 3550 by the end.
        w += t * 100.0f;
        Transform& spun = marker->transform();
        spun.rotate(Vec3(0.0f, 1.0f, 0.0f), w * dt, Space::Self);
        const Vec3 scale = spun.localScale();
        // From a scale of 1 at 60 frames a second, x shrinks to about 0.75 and z keeps its size.
        // Unchecked, y would reach about 1.78, so the limit holds it at 1.5.
        spun.setLocalScale(Vec3(scale.x - t * 0.5f * dt,
                                std::min(scale.y + w / 2000.0f * dt, oldScale.y * kMaxStretch), scale.z));
        co_await nextFrame();
    }
    if ((marker = require(currentTargetArrow, "currentTargetArrow"))) {
        marker->setActive(false);
    }
}

Routine Direction::targetArrowChangePos() {
    SceneObject* marker = require(currentTargetArrow, "currentTargetArrow");
    if (!marker) {
        co_return;
    }
    oldRotation = marker->transform().rotation();
    co_await seconds(kReturnSeconds);
    if (finished_) {
        co_return;
    }
    marker = require(currentTargetArrow, "currentTargetArrow");
    // A missing marker also gives a null target, so the one check below covers both.
    SceneObject* target = marker ? currentTarget() : nullptr;
    if (!target) {
        co_return;
    }
    marker->setActive(true);
    marker->transform().setLocalScale(oldScale);
    marker->transform().setRotation(oldRotation);
    marker->transform().setPosition(target->transform().position() + currentTargetOffset);
    tweenScale();
}

void Direction::headArrowDirection() {
    SceneObject* target = currentTarget();
    SceneObject* mouse = require(hamster, "hamster");
    SceneObject* arrow = require(uiDir, "uiDir");
    if (!target || !mouse || !arrow) {
        return;
    }
    const Vec3 d = target->transform().position() - mouse->transform().position();
    // Zero when the mouse stands exactly on the target. distance keeps the whole vector, not its
    // length.
    direction = normalizedOrZero(d);
    distance = d;
    // Searched again only when nothing is cached or uiDir has come to refer to another object.
    if (!screenArrow_ || &screenArrow_->object() != arrow) {
        screenArrow_ = arrow->getComponent<UIdirection>();
    }
    if (UIdirection* screenArrow = require(screenArrow_, "the UIdirection of uiDir")) {
        screenArrow->followPoint(mouse->transform().position());
        screenArrow->arrowUIPos(direction, distance);
    }
}

// After the last target indexChange has already hidden the arrow; this also covers a win from a
// Finish that has no route set.
void Direction::WinScenario() {
    if (SceneObject* arrow = require(uiDir, "uiDir")) {
        arrow->setActive(false);
    }
}

// Reaching the last target is all that sets finished_, so on a loss before that the arrow is
// hidden here.
void Direction::LoseScenario() {
    if (SceneObject* arrow = require(uiDir, "uiDir")) {
        arrow->setActive(false);
    }
}

}  // namespace scurry::game
