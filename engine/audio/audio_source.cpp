#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

namespace scurry {

void AudioSource::awake() {
    if (playOnAwake_) {
        play();
    }
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        return;
    }
    Audio* audio = require(engine().services().find<Audio>(), "the sound service");
    if (!audio) {
        return;
    }
    if (clip_.empty()) {
        warnOnce("clip", "AudioSource.clip is not set");
        return;
    }
    std::string error;
    if (!audio->play(clip_.name, volume_, error)) {
        // Once per name: a source whose clip is switched to another bad one says so again.
        warnOnce("clip " + clip_.name, "AudioSource.clip: " + error);
    }
}

}  // namespace scurry
