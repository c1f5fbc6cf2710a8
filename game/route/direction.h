#pragma once

#include <vector>

#include "engine/assets/sound_ref.h"
#include "engine/assets/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "game/game_flow/observers.h"

namespace scurry {
class AudioSource;
class ComponentRegistry;
}  // namespace scurry

namespace scurry::game {

class UIdirection;

/// The level's route: an ordered list of targets that the mouse visits one after another, with only the
/// current one active. Once play starts, a marker made from a template hovers and pulses over the current
/// target, and the screen arrow points from the mouse at it every frame.
///
/// Reaching a target before the last bursts cheese there, plays a sound, lights one more icon of the
/// health row, and moves on: the marker spins away and comes back over the next target 2.1 s later.
/// Reaching the last logs "win", takes control from the player and hides the screen arrow at once and
/// the marker after its spin-out, for good; the finish does the rest. A win or a loss hides the screen
/// arrow.
class Direction : public Component, public IWinObserver, public ILoseObserver {
public:
    /// The player's mouse: the object named "Hamster", looked up before the first frame.
    Ref<SceneObject> hamster;
    Vec3 offset{0.0f};
    /// Never empty: a level file must list at least one.
    std::vector<Ref<SceneObject>> Targets;
    TemplateRef currentTargetPrefab;
    Vec3 currentTargetOffset{0.0f};
    Ref<SceneObject> uiDir;
    /// The marker, once made.
    Ref<SceneObject> currentTargetArrow;
    TemplateRef cheeseParticlePrefab;
    /// The marker's pulse: one at a time, a new one kills the last.
    TweenHandle sequence;
    Vec3 oldScale{1.0f};
    Quat oldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// From the mouse to the current target: the unit vector and the difference itself.
    Vec3 direction{0.0f, 0.0f, 1.0f};
    Vec3 distance{0.0f, 0.0f, 1.0f};
    Ref<AudioSource> audio;
    SoundRef bubble;

    static void registerType(ComponentRegistry& registry);

    void start() override;
    void update() override;

    /// The mouse entered the trigger of `hitPoint`; anything but the current target is ignored.
    void indexChange(SceneObject& hitPoint);
    /// Whether the mouse has reached the last target: until then the finish lets it pass.
    bool routeComplete() const { return finished_; }

    void WinScenario() override;
    void LoseScenario() override;

private:
    Routine startUp();
    /// Exactly the current target active.
    void targetEnabledSet();
    void tweenScale();
    /// The marker spins ever faster, narrows and stretches up (to 1.5 times its height at most) for
    /// about a second, then goes. A new spin-out ends the one running.
    Routine targetArrowChangeFunction();
    /// 2.1 s after a target is reached, the marker comes back over the target current at that moment.
    Routine targetArrowChangePos();
    void headArrowDirection();
    /// The target at the session's `Globals::targetIndex`, or nullptr after a warning.
    SceneObject* currentTarget();

    /// The UIdirection on uiDir, found once rather than every frame.
    Ref<UIdirection> screenArrow_;
    /// Set once the last target is reached.
    bool finished_ = false;
    /// Spin-outs started so far: a running one stops once another has started.
    int spins_ = 0;
};

}  // namespace scurry::game
