#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace scurry {

/// One playing of a clip: where it has got to and how loud it is.
struct Voice {
    std::shared_ptr<const std::vector<float>> samples;
    std::size_t position = 0;
    float volume = 1.0f;
};

/// Fills `out`, interleaved frames of `channels` samples, with the sum of every voice (mono, the same on
/// each channel) clamped to [-1, 1], and silence where none plays. Each voice moves on by the frames it
/// gave; those that reach their end are dropped. Allocates nothing, so the audio thread may call it.
void mixVoices(std::vector<Voice>& voices, std::span<float> out, int channels);

}  // namespace scurry
