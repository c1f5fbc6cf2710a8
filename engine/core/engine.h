#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/service_registry.h"
#include "engine/core/time.h"

namespace scurry {

/// Where a system runs among the others, in every hook: the frame's steps and the scene loads and
/// unloads. This list is the one place that order is written; the engine keeps its systems sorted by
/// it, and those of the same place in the order they joined, whatever order they were made in.
enum class SystemOrder {
    /// The physics world: the only system with fixed steps, so its place shows only when a scene goes,
    /// where it lets go of the scene's bodies before the others forget the scene.
    physics,
    /// The frame's window events or script, read into `Input` before anything looks at them.
    input,
    /// The canvases: laid out and handed the pointer the input system has just read, and laid out
    /// again after the late updates, for what the updates changed.
    canvas,
    /// The tweens move, scale and colour things after the late updates...
    tweens,
    /// ...and then the cameras follow what moved.
    cameras,
    /// Drawing, once everything has moved and the view is settled.
    render,
};

/// A backend that takes part in the frame loop: input, physics, rendering, sound. Each hook is
/// called at its place in Engine::frame; all default to doing nothing.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Step 1: read window events or scripted input.
    virtual void pollInput() {}
    /// Step 3, once per fixed step: simulate, then deliver contact and trigger events.
    virtual void fixedStep(float /*stepSeconds*/) {}
    /// Step 7: advance tweens, pick and blend the camera view.
    virtual void afterLateUpdate() {}
    /// Step 8: draw the scene and the canvas.
    virtual void render() {}
    /// A scene was built and its components woken; it has not run a frame yet.
    virtual void sceneLoaded(Scene& /*scene*/) {}
    /// The scene is about to be destroyed.
    virtual void sceneUnloading(Scene& /*scene*/) {}
};

/// Turns a scene's name into a built scene. Preparing reads and checks everything first, so a bad
/// file is refused before the running scene is touched.
class SceneLoader {
public:
    using Builder = std::function<void(Scene&)>;
    virtual ~SceneLoader() = default;
    /// A builder for the named scene, or an empty one with `error` saying why it cannot be loaded.
    virtual Builder prepare(const std::string& name, std::string& error) = 0;
};

/// The engine: time, the shared random source, the log, the services, the current scene and the
/// frame loop. Everything runs on the thread that calls frame().
class Engine {
public:
    /// `echoLog`: whether log lines also go to stderr as they are written.
    explicit Engine(std::uint32_t seed = 1, bool echoLog = true);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return log_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    ServiceRegistry& services() { return services_; }

    /// The current scene; nullptr before the first load.
    Scene* scene() const { return scene_.get(); }
    void setSceneLoader(SceneLoader* loader) { loader_ = loader; }
    /// Replaces the current scene by the named one at once. A scene that cannot be loaded is refused
    /// with an error line (kept in lastLoadError()) and the current scene stays.
    bool loadScene(const std::string& name);
    /// Loads the named scene at the end of the frame (a reload when it is the current one's name).
    void requestSceneLoad(std::string name) { pendingLoad_ = std::move(name); }
    /// Replaces the current scene by an empty one: for tests and tools that build scenes in code.
    Scene& createEmptyScene(std::string name);
    const std::string& lastLoadError() const { return lastLoadError_; }

    /// The system runs at `place` among the others (after those already at that place). It must
    /// outlive the engine, or be removed before it goes: the engine tells its systems when the last
    /// scene unloads.
    void addSystem(EngineSystem& system, SystemOrder place);
    void removeSystem(EngineSystem& system);

    /// Runs one frame of `deltaTime` seconds, in the engine's order: input, start, fixed steps,
    /// update, routines, late update, tweens and cameras, render, then the end-of-frame removals and
    /// any requested scene load.
    void frame(float deltaTime);

    /// How far the game time has gone past the last fixed step, in steps (0 to 1): where a frame falls
    /// between two steps.
    float fixedStepFraction() const {
        return static_cast<float>(fixedAccumulator_ / static_cast<double>(time_.fixedDeltaTime));
    }

    /// At most this many physics steps run in one frame; a longer frame drops the rest.
    int maxFixedStepsPerFrame = 5;

private:
    void replaceScene(std::string name, const SceneLoader::Builder& build);
    void unloadScene();
    void runFixedSteps();

    Log log_;
    Time time_;
    Random random_;
    ServiceRegistry services_;
    SceneLoader* loader_ = nullptr;
    struct JoinedSystem {
        SystemOrder place;
        EngineSystem* system;
    };
    /// Sorted by place; in joining order within a place.
    std::vector<JoinedSystem> systems_;
    std::unique_ptr<Scene> scene_;
    std::optional<std::string> pendingLoad_;
    std::string lastLoadError_;
    double fixedAccumulator_ = 0.0;
};

}  // namespace scurry
