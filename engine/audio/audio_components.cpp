/*
 * Registers the AudioSource component, tying each field name used in scene and template files to
 * the member it fills.
 */
#include "engine/audio/audio_components.h"

namespace scurry {

void registerAudioComponents(ComponentRegistry& registry) {
    // These strings are the files' keys: renaming one breaks files that set it.
    registry.add<AudioSource>("AudioSource", "Sound")
        .field("clip", &AudioSource::clip_,
               "the sound it plays, by name: `\"coin\"` is `assets/sounds/coin.wav`")
        .field("volume", &AudioSource::volume_,
               "0 silent to 1 full; outside that range it is held at the nearer end")
        .unit("fraction")
        .field("playOnAwake", &AudioSource::playOnAwake_,
               "plays once as the source wakes: when its object is made, or first made active");
}

}  // namespace scurry
