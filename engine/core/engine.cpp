/*
 * Runs the frame loop and swaps scenes, passing each stage to the joined systems in their sorted
 * order. A frame advances the clock, polls input, runs the fixed steps that are due, updates the
 * scene and draws. Scene loads asked for during a frame wait until its end, when no hook or update
 * is still using the old scene.
 */
#include "engine/core/engine.h"

#include <algorithm>

namespace scurry {

namespace {
// Frame lengths are sums of floats: a frame that is a hair short of a step still counts as one.
constexpr double kStepSlack = 1e-6;
}  // namespace

Engine::Engine(std::uint32_t seed, bool echoLog) : random_(seed) {
    log_.setEcho(echoLog);
}

Engine::~Engine() {
    unloadScene();
}

// Systems hear of the unload while the scene is still whole, so they can let go of what they hold
// in it. Without a scene this does nothing.
void Engine::unloadScene() {
    if (!scene_) {
        return;
    }
    for (const JoinedSystem& joined : systems_) {
        joined.system->sceneUnloading(*scene_);
    }
    scene_.reset();
}

void Engine::addSystem(EngineSystem& system, SystemOrder place) {
    // The upper bound lands after equal places, which keeps joining order: a second canvas system
    // goes behind the first and ahead of render.
    const auto after = std::upper_bound(systems_.begin(), systems_.end(), place,
                                        [](SystemOrder joining, const JoinedSystem& joined) {
                                            return joining < joined.place;
                                        });
    systems_.insert(after, JoinedSystem{place, &system});
}

void Engine::removeSystem(EngineSystem& system) {
    std::erase_if(systems_, [&](const JoinedSystem& joined) { return joined.system == &system; });
}

bool Engine::loadScene(const std::string& name) {
    std::string error;
    SceneLoader::Builder build;
    if (loader_) {
        // Without a loader the builder stays empty and takes the same refusal path as a bad scene.
        build = loader_->prepare(name, error);
    } else {
        error = "no scene loader is set";
    }
    if (!build) {
        lastLoadError_ = "scene \"" + name + "\" cannot be loaded: " + error;
        log_.error(lastLoadError_);
        return false;
    }
    replaceScene(name, build);
    return true;
}

Scene& Engine::createEmptyScene(std::string name) {
    replaceScene(std::move(name), nullptr);
    return *scene_;
}

void Engine::replaceScene(std::string name, const SceneLoader::Builder& build) {
    // The old scene goes completely before the new one wakes, so nothing new sees it alive.
    unloadScene();
    scene_ = std::make_unique<Scene>(*this, std::move(name));
    if (build) {
        // The build scope closes with this block, before any system hears sceneLoaded.
        Scene::BuildScope scope(*scene_);
        build(*scene_);
    }
    for (const JoinedSystem& joined : systems_) {
        joined.system->sceneLoaded(*scene_);
    }
}

void Engine::frame(float deltaTime) {
    time_.deltaTime = deltaTime;
    time_.time += static_cast<double>(deltaTime);
    ++time_.frameCount;

    for (const JoinedSystem& joined : systems_) {
        joined.system->pollInput();
    }
    if (scene_) {
        scene_->startPending();
    }
    fixedAccumulator_ += static_cast<double>(deltaTime);
    runFixedSteps();
    if (scene_) {
        scene_->update();
        scene_->routines().resumeDue();
        scene_->lateUpdate();
    }
    for (const JoinedSystem& joined : systems_) {
        joined.system->afterLateUpdate();
    }
    // A second loop, so every system has finished its late work before the first one draws.
    for (const JoinedSystem& joined : systems_) {
        joined.system->render();
    }
    if (scene_) {
        scene_->removeDestroyed();
    }
    if (pendingLoad_) {
        std::string name = std::move(*pendingLoad_);
        // Cleared before loading, so a request made while the new scene is being built survives
        // until the next frame's end.
        pendingLoad_.reset();
        loadScene(name);
    }
}

void Engine::runFixedSteps() {
    const double step = static_cast<double>(time_.fixedDeltaTime);
    int steps = 0;
    // With a step of 0.02, a 0.05 frame runs two steps and carries 0.01 over.
    while (fixedAccumulator_ + kStepSlack >= step && steps < maxFixedStepsPerFrame) {
        for (const JoinedSystem& joined : systems_) {
            joined.system->fixedStep(time_.fixedDeltaTime);
        }
        fixedAccumulator_ -= step;
        ++steps;
        ++time_.fixedStepCount;
    }
    // Still a full step behind means the cap was hit: the backlog is dropped, so one long frame
    // does not burden the next ones.
    if (fixedAccumulator_ + kStepSlack >= step) {
        fixedAccumulator_ = 0.0;
    }
}

}  // namespace scurry
