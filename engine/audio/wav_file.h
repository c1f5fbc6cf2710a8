#pragma once

// RIFF/WAVE files read by hand: the chunks walked with every size checked against the bytes there
// are, the samples converted to mono floats at any rate.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace scurry {

/// How each sample of a WAV file is stored (all little-endian).
enum class WavSampleType { Unsigned8, Signed16, Signed24, Signed32, Float32, Float64 };

/// Where a WAV file's samples are and how to read them. `samples` points into the bytes the file was
/// read from, which must outlive it: `frames` frames of `channels` interleaved samples, `rate` frames a
/// second.
struct WavData {
    WavSampleType type = WavSampleType::Signed16;
    unsigned channels = 0;
    std::uint32_t rate = 0;
    std::size_t frames = 0;
    const std::uint8_t* samples = nullptr;
};

/// Finds the format and the samples of a RIFF/WAVE file of uncompressed PCM (8-bit unsigned, 16, 24
/// or 32-bit signed) or float (32 or 64-bit), in a plain or an extensible format chunk. Nothing for
/// anything else, with `problem` saying what is wrong in one line that follows "FILE: ". A data chunk
/// holding less than one frame is read as zero frames, not refused.
std::optional<WavData> readWav(std::span<const std::uint8_t> bytes, std::string& problem);

/// How many frames `wav` lasts at `rate`: its own length scaled, to the nearest frame.
std::uint64_t framesAt(const WavData& wav, std::uint32_t rate);

/// The sound mixed down to mono (the mean of its channels) and resampled to `rate`: `framesAt(wav,
/// rate)` samples in [-1, 1]. At the file's own rate a mono file's samples come through exactly.
std::vector<float> monoSamples(const WavData& wav, std::uint32_t rate);

}  // namespace scurry
