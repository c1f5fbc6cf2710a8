#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace scurry {

/// Every clip is decoded to this rate, the rate the mixer runs at.
inline constexpr int kMixerRate = 48000;

/// A sound ready to mix: mono samples in [-1, 1] at kMixerRate. Copies share the samples, so a
/// voice that is playing a clip keeps them alive whatever happens to the clip.
class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples);
    // Copied, never moved from: a clip always has its (shared) samples.
    AudioClip(const AudioClip&) = default;
    AudioClip& operator=(const AudioClip&) = default;

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return *samples_; }
    const std::shared_ptr<const std::vector<float>>& sharedSamples() const { return samples_; }
    std::size_t frames() const { return samples_->size(); }
    double seconds() const { return static_cast<double>(frames()) / kMixerRate; }

    /// Reads an uncompressed WAV file (8-bit unsigned or 16, 24 or 32-bit signed PCM, 32 or 64-bit
    /// float; any rate and channel count; see wav_file.h) and converts it to mono at the mixer rate.
    /// Nothing, with `error` saying why in one line, for a missing, malformed, compressed or empty
    /// file. The clip is named after the file's stem.
    static std::optional<AudioClip> loadWav(const std::filesystem::path& file, std::string& error);
    /// The same for a file's bytes in memory; `label` names them in the error.
    static std::optional<AudioClip> decodeWav(const void* bytes, std::size_t size, std::string name,
                                              const std::string& label, std::string& error);

private:
    std::string name_;
    std::shared_ptr<const std::vector<float>> samples_ = std::make_shared<const std::vector<float>>();
};

}  // namespace scurry
