#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/assets/resource_store.h"
#include "engine/audio/audio.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/services/local_analytics.h"
#include "engine/services/local_attribution.h"
#include "engine/storage/settings_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_system.h"

namespace scurry::game {
class FloorNet;
struct Globals;
struct LevelChoice;
}  // namespace scurry::game

namespace scurry {

struct SessionOptions {
    /// The folder holding scenes/ and templates/.
    std::filesystem::path assets;
    /// Where settings.json and the service records live.
    std::filesystem::path dataFolder;
    std::uint32_t seed = 1;
    /// Echo warnings and errors to stderr as they are written.
    bool echoLog = true;
    /// The template the level scene plays instead of the stored level; empty for the stored level.
    std::string level;
    /// Echo the info lines too (--verbose).
    bool verboseLog = false;
};

/// The game put together: the engine, every component type, physics, input, sound, the resource store,
/// the settings store, the local services and the game's globals. The headless runner, the window and the
/// whole-level tests all play through it.
///
/// The session owns the game's globals (game/game_flow/globals.h): each session starts them afresh and
/// keeps them across its scene reloads, and two sessions share none of them.
class GameSession {
public:
    explicit GameSession(const SessionOptions& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Engine& engine() { return engine_; }
    PhysicsWorld& physics() { return physics_; }
    Input& input() { return input_; }
    InputSystem& inputSystem() { return inputSystem_; }
    Audio& audio() { return *audio_; }
    CanvasSystem& canvas() { return canvas_; }
    Tweens& tweens() { return tweens_; }
    CameraBrain& cameras() { return cameras_; }
    /// Plays sound through `audio` from now on (a window run hands in the machine's sound device);
    /// sessions start silent, and headless runs stay so.
    void useAudio(std::unique_ptr<Audio> audio);
    const std::filesystem::path& assets() const { return assets_; }
    const ComponentRegistry& registry() const { return registry_; }
    ResourceStore& resources() { return resources_; }
    SettingsStore& settings() { return settings_; }
    LocalAnalytics& analytics() { return analytics_; }
    LocalAttribution& attribution() { return attribution_; }
    /// The game's flags, counters and hubs, which the components find among the engine's services.
    game::Globals& globals() { return *globals_; }
    const game::Globals& globals() const { return *globals_; }

    /// Loads the first scene. False when it is refused (the reason is in the log).
    bool start(const std::string& sceneName = "Game");
    /// Runs `count` frames of `deltaTime` seconds, stopping early once a file has been refused.
    /// Returns the number of frames run.
    /// `afterFrame`, when given, runs after each frame.
    int runFrames(int count, float deltaTime, const std::function<void()>& afterFrame = {});
    /// Some scene or template could not be loaded.
    bool hasLoadFailures() const { return !resources_.failures().empty(); }

    /// Every component type the game's files may name.
    static ComponentRegistry makeRegistry();

private:
    ComponentRegistry registry_;
    // Before the engine, so that they outlive every scene it holds.
    std::unique_ptr<game::Globals> globals_;
    Engine engine_;
    PhysicsWorld physics_{engine_};
    ResourceStore resources_;
    SettingsStore settings_;
    LocalAnalytics analytics_;
    LocalAttribution attribution_;
    /// The --level choice, which the level loader finds among the services.
    std::unique_ptr<game::LevelChoice> levelChoice_;
    Input input_;
    InputSystem inputSystem_{engine_, input_};
    std::filesystem::path assets_;
    // The systems run in the engine's SystemOrder, whatever order they are made in here.
    CanvasSystem canvas_{engine_, input_, assets_};
    Tweens tweens_{engine_};
    CameraBrain cameras_{engine_};
    /// Holds what falls out of the level; made with the session.
    std::unique_ptr<game::FloorNet> floorNet_;
    std::unique_ptr<Audio> audio_;
};

}  // namespace scurry
