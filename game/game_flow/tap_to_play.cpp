/*
 * Starts one endless scale tween on the prompt's own transform; no per-frame code follows it.
 */
#include "game/game_flow/tap_to_play.h"

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/tween/tweens.h"

namespace scurry::game {

void TapToPlay::registerType(ComponentRegistry& registry) {
    registry.add<TapToPlay>("TapToPlay", "Game flow")
        .summary("the \"Tap To Play\" prompt: pulses its scale for as long as it is there");
}

void TapToPlay::start() {
    Tweens* tweens = require(Tweens::of(engine()), "the tween service");
    // Without the tween service the prompt stays still at the scale the scene gave it.
    if (!tweens) {
        return;
    }
    // Nothing keeps the handle: the pulse dies with the prompt.
    tweens->scaleTo(transform(), Vec3(1.1f), 0.3f).setLoops(-1, LoopType::Yoyo);
}

}  // namespace scurry::game
