#include "game/game_flow/confetti.h"

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_source.h"

namespace scurry::game {

void confetti::registerType(ComponentRegistry& registry) {
    registry.add<confetti>("confetti", "Game flow")
        .field("confet", &confetti::confet,
               "played once, in the object's first frame; needs an `AudioSource` on the same object");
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
    // Once: a clip repeated for as long as the win panel stays up runs away with the sound.
    if (AudioSource* source = require(audio_, "audio")) {
        source->play();
    }
    co_return;
}

}  // namespace scurry::game
