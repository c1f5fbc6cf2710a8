/*
 * Turns WAV data, from a file or from memory, into the mono float samples the mixer reads. Both
 * loaders open an SDL stream and hand it to one decoder, which loads the WAV, pads it with
 * silence, runs it through an SDL audio stream and trims the result. Each failure fills in the
 * error text and returns nothing, so a clip that is returned holds at least one sample.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace scurry {

namespace {

// Frees SDL's buffer on every way out of decode(); a failed load leaves the pointer null, which
// SDL_FreeWAV accepts.
struct WavBuffer {
    Uint8* data = nullptr;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

struct StreamHandle {
    SDL_AudioStream* stream = nullptr;
    ~StreamHandle() { SDL_FreeAudioStream(stream); }
};

// SDL's resampler keeps the last few hundred frames back even when flushed, so this much silence goes in
// after the sound and the result is cut to the sound's own length.
constexpr std::size_t kResamplerPadFrames = 4096;

std::string conversionError(const std::string& label) {
    return label + ": cannot be converted to " + std::to_string(kMixerRate) + " Hz (" + SDL_GetError() + ")";
}

/// Decodes the WAV in `source` (which it closes) to mono float at the mixer rate.
std::optional<AudioClip> decode(SDL_RWops* source, std::string name, const std::string& label,
                                std::string& error) {
    if (!source) {
        error = label + ": cannot be read (" + SDL_GetError() + ")";
        return std::nullopt;
    }
    SDL_AudioSpec layout{};
    WavBuffer wav;
    Uint32 length = 0;
    // The 1 makes SDL close `source` even when loading fails, so no path here closes it again.
    if (!SDL_LoadWAV_RW(source, 1, &layout, &wav.data, &length)) {
        error = label + ": not a sound file SDL can read (" + SDL_GetError() + ")";
        return std::nullopt;
    }
    // For example, 16-bit stereo gives 16 / 8 * 2 = 4 bytes a frame. A zero here must be caught
    // before the division below.
    const std::size_t frameBytes = SDL_AUDIO_BITSIZE(layout.format) / 8u * layout.channels;
    if (frameBytes == 0 || layout.freq <= 0 || length < frameBytes) {
        error = label + ": holds no sound";
        return std::nullopt;
    }
    // Rounds down, so a partial frame at the end of the data is dropped.
    const std::size_t inFrames = length / frameBytes;
    const std::size_t paddedBytes = (inFrames + kResamplerPadFrames) * frameBytes;
    // SDL takes the byte count as an int, so the padded size must fit in one.
    if (paddedBytes > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = label + ": too long for a sound effect";
        return std::nullopt;
    }
    const auto rate = static_cast<std::uint64_t>(layout.freq);
    // Rounds to the nearest frame: 100 frames at 44100 Hz are 108.8 at 48000 Hz, and (4800000 +
    // 22050) / 44100 gives 109. The 64-bit product keeps long sounds from overflowing.
    const auto outFrames = static_cast<std::size_t>((inFrames * std::uint64_t{kMixerRate} + rate / 2) / rate);

    // Unsigned 8-bit audio rests at 0x80, signed and float audio at zero; the wrong filler would
    // be heard as a click at the end.
    std::vector<Uint8> input(paddedBytes, SDL_AUDIO_ISSIGNED(layout.format) ? 0x00 : 0x80);
    std::copy(wav.data, wav.data + inFrames * frameBytes, input.begin());
    StreamHandle convert{
        SDL_NewAudioStream(layout.format, layout.channels, layout.freq, AUDIO_F32SYS, 1, kMixerRate)};
    if (!convert.stream ||
        SDL_AudioStreamPut(convert.stream, input.data(), static_cast<int>(input.size())) != 0 ||
        SDL_AudioStreamFlush(convert.stream) != 0) {
        error = conversionError(label);
        return std::nullopt;
    }
    std::vector<float> samples(static_cast<std::size_t>(SDL_AudioStreamAvailable(convert.stream)) /
                               sizeof(float));
    const int got =
        SDL_AudioStreamGet(convert.stream, samples.data(), static_cast<int>(samples.size() * sizeof(float)));
    if (got < 0) {
        error = conversionError(label);
        return std::nullopt;
    }
    // Cuts off the padding, or keeps what came if the stream gave less than expected.
    samples.resize(std::min(outFrames, static_cast<std::size_t>(got) / sizeof(float)));
    if (samples.empty()) {
        error = label + ": holds no sound";
        return std::nullopt;
    }
    // Resampling overshoots a little around steep edges.
    for (float& sample : samples) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
    return AudioClip(std::move(name), std::move(samples));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::make_shared<const std::vector<float>>(std::move(samples))) {}

std::optional<AudioClip> AudioClip::loadWav(const std::filesystem::path& file, std::string& error) {
    std::error_code ignored;
    // The error_code overload reports a failed lookup as a missing file instead of throwing.
    if (!std::filesystem::is_regular_file(file, ignored)) {
        error = file.string() + ": no such file";
        return std::nullopt;
    }
    return decode(SDL_RWFromFile(file.c_str(), "rb"), file.stem().string(), file.string(), error);
}

std::optional<AudioClip> AudioClip::decodeWav(const void* bytes, std::size_t size, std::string name,
                                              const std::string& label, std::string& error) {
    // SDL_RWFromConstMem takes an int size, so a larger one must be refused before the cast.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = label + ": too long for a sound effect";
        return std::nullopt;
    }
    return decode(SDL_RWFromConstMem(bytes, static_cast<int>(size)), std::move(name), label, error);
}

}  // namespace scurry
