#include "game/game_flow/pre_start.h"

#include "engine/assets/component_registry.h"

namespace scurry::game {

void PreStart::registerType(ComponentRegistry& registry) {
    registry.add<PreStart>("PreStart");
}

}  // namespace scurry::game
