/*
 * Builds a playable session by joining the engine to its component types, resource store,
 * settings, local services, globals and sound, then drives it frame by frame. The constructor
 * makes the parts and offers them as engine services, which must be done before start loads a
 * scene whose components look them up. After that runFrames advances the engine until the count is
 * reached or a load has failed.
 */
#include "session/game_session.h"

#include "game/common/floor_net.h"
#include "game/game_flow/globals.h"
#include "game/game_flow/level_choice.h"

#include "engine/anim/anim_components.h"
#include "engine/assets/template_instance.h"
#include "engine/audio/audio_components.h"
#include "engine/camera/virtual_camera.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui_components.h"
#include "session/game_components.h"

namespace scurry {

// Static, so the type list can be had without a session. The constructor calls it for registry_,
// the first member, which is therefore ready when resources_ takes it.
ComponentRegistry GameSession::makeRegistry() {
    ComponentRegistry registry;
    TemplateInstance::registerType(registry);
    registerPhysicsComponents(registry);
    registerRenderComponents(registry);
    registerAudioComponents(registry);
    registerAnimComponents(registry);
    registerUiComponents(registry);
    registerCameraComponents(registry);
    game::registerGameComponents(registry);
    return registry;
}

GameSession::GameSession(const SessionOptions& options)
    : registry_(makeRegistry()),
      globals_(std::make_unique<game::Globals>()),
      engine_(options.seed, options.echoLog),
      resources_(options.assets, registry_, engine_.log()),
      settings_(options.dataFolder, engine_.log()),
      analytics_(options.dataFolder, engine_.log()),
      attribution_(options.dataFolder, engine_.log()),
      levelChoice_(std::make_unique<game::LevelChoice>(game::LevelChoice{options.level})),
      assets_(options.assets),
      floorNet_(std::make_unique<game::FloorNet>(engine_, physics_)),
      audio_(Audio::silent(options.assets)) {
    engine_.log().setEchoInfo(options.verboseLog);
    engine_.setSceneLoader(&resources_);
    ServiceRegistry& services = engine_.services();
    services.provide(resources_);
    services.provide(settings_);
    // Provided under the service type rather than as LocalAnalytics, so a lookup asks for
    // AnalyticsService; attribution works the same way.
    services.provide<AnalyticsService>(analytics_);
    services.provide<AttributionService>(attribution_);
    services.provide(*levelChoice_);
    services.provide(*globals_);
    services.provide(*audio_);
}

// Defined here because the header only forward-declares Globals, LevelChoice and FloorNet, and
// unique_ptr needs the full types to delete them.
GameSession::~GameSession() = default;

void GameSession::useAudio(std::unique_ptr<Audio> audio) {
    // Must not be null, as it is dereferenced below. The assignment destroys the previous Audio,
    // so the new one has to be provided straight after.
    audio_ = std::move(audio);
    engine_.services().provide(*audio_);
}

bool GameSession::start(const std::string& sceneName) {
    return engine_.loadScene(sceneName);
}

int GameSession::runFrames(int count, float deltaTime, const std::function<void()>& afterFrame) {
    int frames = 0;
    // Failures are checked before each frame: one left by start means 0 frames, while a frame that
    // itself causes one is still counted.
    while (frames < count && !hasLoadFailures()) {
        engine_.frame(deltaTime);
        ++frames;
        if (afterFrame) {
            afterFrame();
        }
    }
    return frames;
}

}  // namespace scurry
