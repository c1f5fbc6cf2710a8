#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <span>

#include "engine/audio/wav_file.h"
#include "engine/core/posix_file.h"

namespace scurry {

namespace {

/// A minute of 48 kHz 24-bit stereo is 17 MB; the game's own sounds are a few KB.
constexpr std::size_t kMaxSoundFileBytes = 64 * 1024 * 1024;
/// Ten minutes at the mixer rate: 115 MB of samples. A file at a very low rate could otherwise ask for
/// any amount of memory.
constexpr std::uint64_t kMaxClipFrames = std::uint64_t{10} * 60 * kMixerRate;

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::make_shared<const std::vector<float>>(std::move(samples))) {}

std::optional<AudioClip> AudioClip::loadWav(const std::filesystem::path& file, std::string& error) {
    const FileText contents = readFileText(file, kMaxSoundFileBytes);
    if (contents.outcome == FileText::Outcome::Missing) {
        error = file.string() + ": no such file";
        return std::nullopt;
    }
    if (!contents.read()) {
        error = file.string() + ": cannot be read: " + contents.problem;
        return std::nullopt;
    }
    return decodeWav(contents.text.data(), contents.text.size(), file.stem().string(), file.string(), error);
}

std::optional<AudioClip> AudioClip::decodeWav(const void* bytes, std::size_t size, std::string name,
                                              const std::string& label, std::string& error) {
    std::string problem;
    const auto wav = readWav(
        std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(bytes), bytes ? size : 0), problem);
    if (!wav) {
        error = label + ": " + problem;
        return std::nullopt;
    }
    const std::uint64_t frames = framesAt(*wav, kMixerRate);
    if (frames == 0) {
        error = label + ": holds no sound";
        return std::nullopt;
    }
    if (frames > kMaxClipFrames) {
        error = label + ": too long for a sound effect (more than ten minutes)";
        return std::nullopt;
    }
    return AudioClip(std::move(name), monoSamples(*wav, kMixerRate));
}

}  // namespace scurry
