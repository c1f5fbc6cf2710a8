#include "game/game_flow/confetti.h"

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_source.h"

namespace scurry::game {

namespace {
/// The clip is 0.75 s long; the repeat comes over its faded tail.
constexpr float kRepeatSeconds = 0.68f;
}  // namespace

void confetti::registerType(ComponentRegistry& registry) {
    registry.add<confetti>("confetti").field("confet", &confetti::confet);
}

void confetti::start() {
    audio_ = getComponent<AudioSource>();
    AudioSource* source = require(audio_, "audio");
    if (!source) {
        return;
    }
    source->setClip(confet.name);
    soundSet();
}

Routine confetti::soundSet() {
    for (;;) {
        AudioSource* source = require(audio_, "audio");
        if (!source) {
            co_return;
        }
        source->play();
        co_await seconds(kRepeatSeconds);
    }
}

}  // namespace scurry::game
