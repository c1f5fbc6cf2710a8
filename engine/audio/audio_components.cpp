#include "engine/audio/audio_components.h"

namespace scurry {

void registerAudioComponents(ComponentRegistry& registry) {
    registry.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip_)
        .field("volume", &AudioSource::volume_)
        .field("playOnAwake", &AudioSource::playOnAwake_);
}

}  // namespace scurry
