/*
 * Once started, the component gives its AudioSource the clip and then leaves a routine to play it
 * over and over at a fixed interval.
 */
#include "game/game_flow/confetti.h"

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_source.h"

namespace scurry::game {

namespace {
/// The clip is 0.75 s long; the repeat comes over its faded tail.
constexpr float kRepeatSeconds = 0.68f;
}  // namespace

void confetti::registerType(ComponentRegistry& registry) {
    registry.add<confetti>("confetti", "Game flow")
        .field("confet", &confetti::confet,
               "played from the object's first frame and again every 0.68 s while it is active; needs an "
               "`AudioSource` on the same object");
}

void confetti::start() {
    audio_ = getComponent<AudioSource>();
    AudioSource* source = require(audio_, "audio");
    if (!source) {
        return;
    }
    // Set before the routine begins, because its first pass plays without waiting.
    source->setClip(confet.name);
    soundSet();
}

Routine confetti::soundSet() {
    for (;;) {
        // Fetched afresh on each pass, since the source may have gone during the wait; the loop
        // then ends.
        AudioSource* source = require(audio_, "audio");
        if (!source) {
            co_return;
        }
        source->play();
        co_await seconds(kRepeatSeconds);
    }
}

}  // namespace scurry::game
