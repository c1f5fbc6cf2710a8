/*
 * Passes one registry to each listed component's registerType, in this order; GameManager's adds
 * its fields and the operations its buttons call, such as StartButton.
 */
#include "game/game_components.h"

#include "engine/assets/component_registry.h"
#include "game/game_flow/game_manager.h"
#include "game/game_flow/level_manager.h"
#include "game/game_flow/tracker2.h"
#include "game/player/player_controller.h"

namespace scurry::game {

void registerGameComponents(ComponentRegistry& registry) {
    GameManager::registerType(registry);
    LevelManager::registerType(registry);
    tracker2::registerType(registry);
    PlayerController::registerType(registry);
}

}  // namespace scurry::game
