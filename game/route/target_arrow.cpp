/*
 * Polls the input service each frame and turns two key presses into pause and play on the held
 * tween handle.
 */
#include "game/route/target_arrow.h"

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace scurry::game {

void TargetArrow::registerType(ComponentRegistry& registry) {
    registry.add<TargetArrow>("TargetArrow", "Route and finish")
        .summary("development keys: A pauses and D resumes a tween sequence that game code gives it");
}

void TargetArrow::update() {
    const Input* input = require(engine().services().find<Input>(), "the input service");
    if (!input) {
        return;
    }
    if (input->keyDown("A")) {
        sequence.pause();
    }
    // Tested separately from A, so if both keys report down in one frame, play comes last.
    if (input->keyDown("D")) {
        sequence.play();
    }
}

}  // namespace scurry::game
