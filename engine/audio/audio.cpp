/*
 * Plays sounds by name or by clip. A name is first looked up in the library, then both routes meet
 * in one overload that applies muting, limits the volume, counts the play and calls the backend.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

namespace scurry {

Audio::Audio(std::filesystem::path assetsRoot, std::unique_ptr<AudioBackend> backend)
    : library_(std::move(assetsRoot)), backend_(std::move(backend)) {
    // A null backend becomes the silent one, so play() can use backend_ unchecked.
    if (!backend_) {
        backend_ = std::make_unique<NullAudioBackend>();
    }
    record_ = dynamic_cast<const NullAudioBackend*>(backend_.get());
}

Audio::~Audio() = default;

std::unique_ptr<Audio> Audio::silent(std::filesystem::path assetsRoot) {
    return std::make_unique<Audio>(std::move(assetsRoot), std::make_unique<NullAudioBackend>());
}

bool Audio::play(std::string_view name, float volume, std::string& error) {
    // Looked up before the mute check, so a missing sound fails even when muted.
    const AudioClip* clip = library_.get(name, error);
    if (!clip) {
        return false;
    }
    play(*clip, volume);
    return true;
}

void Audio::play(const AudioClip& clip, float volume) {
    if (muted_) {
        return;
    }
    // NaN compares false both ways and would pass a clamp.
    const float level = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    ++playedCount_;
    backend_->play(clip, level);
}

}  // namespace scurry
