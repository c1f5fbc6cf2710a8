/*
 * Registers a component type that has a summary but no fields and overrides no callbacks.
 */
#include "game/game_flow/pre_start.h"

#include "engine/assets/component_registry.h"

namespace scurry::game {

void PreStart::registerType(ComponentRegistry& registry) {
    registry.add<PreStart>("PreStart", "Game flow").summary("marks what is shown before play starts");
}

}  // namespace scurry::game
