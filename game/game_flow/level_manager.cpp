#include "game/game_flow/level_manager.h"

#include <string>

#include "engine/assets/component_registry.h"
#include "engine/assets/resource_store.h"
#include "engine/core/engine.h"
#include "engine/services/analytics_service.h"
#include "engine/storage/settings_store.h"
#include "game/game_flow/globals.h"

namespace scurry::game {

void LevelManager::registerType(ComponentRegistry& registry) {
    registry.add<LevelManager>("LevelManager", "Game flow")
        .field("LevelsPrefab", &LevelManager::LevelsPrefab, "the level instance; set by the loader itself")
        .field("LevelCount", &LevelManager::LevelCount, "how many level templates there are");
}

void LevelManager::start() {
    Globals::LevelCount = LevelCount;

    auto* settings = require(engine().services().find<SettingsStore>(), "the settings store");
    if (!settings) {
        return;
    }
    if (int stored = settings->getInt("level"); stored != 0) {
        Globals::currentLevelIndex = stored;
    }

    const std::string levelName = "Level" + std::to_string(Globals::currentLevelIndex);
    auto* resources = require(engine().services().find<ResourceStore>(), "the resource store");
    if (!resources) {
        return;
    }
    SceneObject* level = resources->instantiateTemplate(levelName, scene());
    if (!level) {
        const std::string why = resources->hasTemplate(levelName)
                                    ? "level template \"" + levelName + "\" was refused (see the error above)"
                                    : "no level template \"" + levelName + "\" (LevelCount is " +
                                          std::to_string(LevelCount) + ")";
        warnOnce("level", why + ": no level is loaded and no analytics request is sent");
        return;
    }
    LevelsPrefab = level;

    if (auto* analytics = require(engine().services().find<AnalyticsService>(), "the analytics service")) {
        analytics->startRequest();
    }
}

}  // namespace scurry::game
