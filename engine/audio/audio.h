#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"
#include "engine/audio/sound_library.h"

namespace scurry {

/// The sound service: the game's sounds and where they are played. Components find it with
/// engine.services().find<Audio>().
class Audio {
public:
    /// Sounds from `<assetsRoot>/sounds`, played by `backend`.
    Audio(std::filesystem::path assetsRoot, std::unique_ptr<AudioBackend> backend);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// Plays nothing and records every play; never touches SDL's audio. For headless runs and tests.
    static std::unique_ptr<Audio> silent(std::filesystem::path assetsRoot);

    SoundLibrary& library() { return library_; }
    /// Whether a sound device plays what the game plays.
    bool hasDevice() const { return record_ == nullptr; }

    /// Plays the named sound at `volume` (clamped to 0..1). False, with `error` saying why, when the
    /// sound cannot be had.
    bool play(std::string_view name, float volume, std::string& error);
    void play(const AudioClip& clip, float volume);

    /// With the sound off nothing is played, counted or recorded: the game is silent whatever asks.
    void setMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }

    /// Plays started so far, whatever the backend.
    std::size_t playedCount() const { return playedCount_; }
    /// The silent backend's record of what was played; nullptr when a device plays.
    const NullAudioBackend* record() const { return record_; }

private:
    SoundLibrary library_;
    std::unique_ptr<AudioBackend> backend_;
    const NullAudioBackend* record_ = nullptr;
    std::size_t playedCount_ = 0;
    bool muted_ = false;
};

}  // namespace scurry
