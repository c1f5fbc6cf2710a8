#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace scurry {

/// Where played clips go: a sound device, or nowhere.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts a new voice playing `clip` from its beginning at `volume` (0 to 1), over anything
    /// already playing.
    virtual void play(const AudioClip& clip, float volume) = 0;
};

struct PlayedSound {
    std::string clip;
    float volume = 1.0f;
    bool operator==(const PlayedSound&) const = default;
};

/// Plays nothing and notes what it was asked to play, in order, for tests and the headless report.
class NullAudioBackend final : public AudioBackend {
public:
    /// The notes stop growing here (a silent game left running for hours); count() still counts.
    static constexpr std::size_t kRecordLimit = 10000;

    void play(const AudioClip& clip, float volume) override;

    /// The first kRecordLimit plays.
    const std::vector<PlayedSound>& played() const { return played_; }
    /// Every play.
    std::size_t count() const { return count_; }

private:
    std::vector<PlayedSound> played_;
    std::size_t count_ = 0;
};

}  // namespace scurry
