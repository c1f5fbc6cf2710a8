#include "game/game_flow/level_manager.h"

#include <string>

#include "engine/assets/component_registry.h"
#include "engine/assets/resource_store.h"
#include "engine/core/engine.h"
#include "engine/services/analytics_service.h"
#include "engine/storage/settings_store.h"
#include "game/game_flow/globals.h"
#include "game/game_flow/level_choice.h"

namespace scurry::game {

void LevelManager::registerType(ComponentRegistry& registry) {
    registry.add<LevelManager>("LevelManager", "Game flow")
        .field("LevelsPrefab", &LevelManager::LevelsPrefab, "the level instance; set by the loader itself")
        .field("LevelCount", &LevelManager::LevelCount,
               "how many level templates there are: `Level1` to `Level<LevelCount>`")
        .unit("count");
}

void LevelManager::start() {
    Globals* globals = globalsOf(*this);
    if (!globals) {
        return;
    }
    globals->LevelCount = LevelCount;

    auto* settings = require(engine().services().find<SettingsStore>(), "the settings store");
    if (!settings) {
        return;
    }
    if (int stored = settings->getInt("level"); stored != 0) {
        globals->currentLevelIndex = stored;
    }

    std::string levelName = "Level" + std::to_string(globals->currentLevelIndex);
    auto* resources = require(engine().services().find<ResourceStore>(), "the resource store");
    if (!resources) {
        return;
    }
    // A number outside 1..LevelCount without a template (stored by a release with more levels, or an
    // edited file) plays level 1. The stored number is left for the next win to replace, as only a win
    // stores one; the number in memory becomes 1, so that win stores 2.
    const int index = globals->currentLevelIndex;
    if ((index < 1 || index > LevelCount) && index != 1 && !resources->hasTemplate(levelName)) {
        warnOnce("level number", "no level " + std::to_string(index) + " (LevelCount is " +
                                     std::to_string(LevelCount) + "): level 1 is played instead");
        globals->currentLevelIndex = 1;
        levelName = "Level1";
    }
    // A run may ask for another template; the level number and its advance stay as they are.
    if (const auto* choice = engine().services().find<LevelChoice>();
        choice && !choice->templateName.empty()) {
        levelName = choice->templateName;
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
