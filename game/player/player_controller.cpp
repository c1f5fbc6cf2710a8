#include "game/player/player_controller.h"

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/storage/settings_store.h"
#include "game/game_flow/game_manager.h"
#include "game/game_flow/globals.h"

namespace scurry::game {

void PlayerController::registerType(ComponentRegistry& registry) {
    registry.add<PlayerController>("PlayerController")
        .field("damp", &PlayerController::damp)
        .field("gameActive", &PlayerController::gameActive)
        .field("rotationSpeed", &PlayerController::rotationSpeed)
        .field("moveSpeed", &PlayerController::moveSpeed);
}

void PlayerController::start() {
    GameManager* hub = require(GameManager::Instance.get(), "GameManager.Instance");
    if (!hub) {
        return;
    }
    hub->Add_WinObserver(*this);
    hub->Add_LoseObserver(*this);
    speedUp = true;
}

void PlayerController::WinScenario() {
    Globals::currentLevelIndex += 1;
    // The number in memory is not wrapped: after the last level it stays one past LevelCount until the
    // next level load reads the stored 1.
    const int next = Globals::currentLevelIndex > Globals::LevelCount ? 1 : Globals::currentLevelIndex;
    if (auto* settings = require(engine().services().find<SettingsStore>(), "the settings store")) {
        settings->setInt("level", next);
    }
    log().info("winn");
}

void PlayerController::LoseScenario() {
    log().info("lose");
}

}  // namespace scurry::game
