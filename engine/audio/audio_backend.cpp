/*
 * Counts each play it is given, but stops storing names and volumes at kRecordLimit.
 */
#include "engine/audio/audio_backend.h"

namespace scurry {

void NullAudioBackend::play(const AudioClip& clip, float volume) {
    ++count_;
    if (played_.size() < kRecordLimit) {
        played_.push_back(PlayedSound{clip.name(), volume});
    }
}

}  // namespace scurry
