#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_backend.h"

namespace scurry {

class Log;

/// The sound service on the default sound device. Without one the game plays silently: the null
/// backend stands in and one info line in `log` says why. Never fails.
std::unique_ptr<Audio> openAudioDevice(std::filesystem::path assetsRoot, Log& log);

/// Mixes any number of voices on an SDL sound device: 32-bit float at kMixerRate, in stereo or mono
/// as the device prefers. SDL's audio thread runs the mixer; voices are handed over under the
/// device's lock.
class SdlAudioBackend final : public AudioBackend {
public:
    /// Brings up SDL's audio and opens the default output device; nullptr with `error` set (and SDL's
    /// audio shut down again) when there is none.
    static std::unique_ptr<SdlAudioBackend> open(std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void play(const AudioClip& clip, float volume) override;

    /// 1 or 2.
    int channels() const;
    /// "pulseaudio", "alsa", "dummy", ...
    std::string driver() const;
    /// Voices still playing, as of the last mixed buffer.
    int activeVoices() const;

    /// The device and its voices, shared with SDL's audio thread (defined with the callback).
    struct Device;

private:
    explicit SdlAudioBackend(std::unique_ptr<Device> device);

    std::unique_ptr<Device> device_;
};

}  // namespace scurry
