/*
 * Publishes the level's start text and its drag-hint flag to the component registry, each with a
 * description; the code here does no work during play.
 */
#include "game/game_flow/level_brief.h"

#include "engine/assets/component_registry.h"

namespace scurry::game {

void LevelBrief::registerType(ComponentRegistry& registry) {
    registry.add<LevelBrief>("LevelBrief", "Game flow")
        .field("startText", &LevelBrief::startText,
               "the start panel's text: what this level adds, or how a yard is played")
        .field("dragHint", &LevelBrief::dragHint,
               "show the \"drag to steer\" hint with its moving finger from the start until the first drag");
}

}  // namespace scurry::game
