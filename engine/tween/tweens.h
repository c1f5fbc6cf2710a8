#pragma once

// Tweens: values that move over time towards an end, for the game's pulses, pops and fades.
//
// A tween drives one value (a transform's local scale, a colour, any float through a setter) from
// its start to its end over a number of seconds, along an ease (OutQuad unless set). A sequence plays
// tweens one after another, with waits between them; a tween appended to a sequence plays only there.
// Tweens and sequences loop a number of times or endlessly, each pass from the start (Restart) or in
// turn backward and forward (Yoyo).
//
// Timing: every tween advances once per frame by Time::deltaTime, in afterLateUpdate, after the late
// updates. The start value is read at the first advance, not when the tween is made (inside a
// sequence: when its turn comes in the first forward pass), and that same advance already moves it by
// the frame's delta: a tween made during a frame's update shows its first step in that frame.
//
// Lifetime: the service owns every tween. A tween dies when it is killed, when its loops are done,
// when the object of what it drives is destroyed (checked before each advance, so a tween never
// writes into an object that is going, even in the frame it was destroyed in, and nothing freed is
// touched; a sequence dies with any of its tweens' targets), and when the scene unloads. Handles
// (TweenHandle) never keep a tween alive and are safe to use after it died.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace scurry {

class Component;
class MeshRenderer;
class Transform;

/// Makes, owns and advances the engine's tweens. A frame-loop system and an engine service.
class Tweens final : public EngineSystem {
public:
    /// Joins the engine's frame loop and its services. Leaves both when destroyed, and every tween
    /// dies with it.
    explicit Tweens(Engine& engine);
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// The engine's tween service, or nullptr when it has none.
    static Tweens* of(Engine& engine);

    /// The transform's local scale to `end`.
    TweenHandle scaleTo(Transform& transform, Vec3 end, float seconds);
    /// The transform's local scale to its start plus `by`.
    TweenHandle scaleBy(Transform& transform, Vec3 by, float seconds);
    /// The main colour of the renderer's material to `end`.
    TweenHandle colorTo(MeshRenderer& renderer, Vec4 end, float seconds);
    /// Any colour that `owner` holds, read through `get` and written through `set`; dies with `owner`.
    TweenHandle colorTo(Component& owner, std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 end,
                        float seconds);
    /// A number from `from` to `to`, handed to `set` each frame; dies with `owner`.
    TweenHandle value(Component& owner, float from, float to, float seconds, std::function<void(float)> set);
    /// An empty sequence, to append tweens and waits to before it first runs.
    TweenHandle sequence();

    /// Tweens and sequences that play on their own and are not dead (paused ones count).
    int activeCount() const;

    // Frame loop.
    void afterLateUpdate() override;
    void sceneUnloading(Scene& scene) override;

private:
    TweenHandle add(std::shared_ptr<tween_detail::TweenNode> node);

    Engine& engine_;
    /// In creation order; tweens that joined a sequence are dropped at the next advance.
    std::vector<std::shared_ptr<tween_detail::TweenNode>> nodes_;
    bool advancing_ = false;
};

}  // namespace scurry
