#pragma once

// What the silent audio backend was asked to play.

#include <string_view>

#include "engine/audio/audio.h"
#include "engine/audio/audio_backend.h"

namespace scurry::test_support {

/// How many times `clip` was played; `audio` plays through the silent backend.
inline int timesPlayed(const Audio& audio, std::string_view clip) {
    int played = 0;
    for (const PlayedSound& sound : audio.record()->played()) {
        played += sound.clip == clip;
    }
    return played;
}

}  // namespace scurry::test_support
