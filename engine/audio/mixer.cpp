/*
 * Sums the playing voices into one output buffer. Silence is written first, each voice is added on
 * top, and finished voices are removed last.
 */
#include "engine/audio/mixer.h"

#include <algorithm>

namespace scurry {

void mixVoices(std::vector<Voice>& voices, std::span<float> out, int channels) {
    std::fill(out.begin(), out.end(), 0.0f);
    if (channels <= 0) {
        return;
    }
    const std::size_t width = static_cast<std::size_t>(channels);
    const std::size_t frames = out.size() / width;
    for (Voice& voice : voices) {
        if (!voice.samples) {
            continue;
        }
        const std::vector<float>& samples = *voice.samples;
        // The inner min keeps the unsigned subtraction from wrapping when a voice is already past
        // its end. With 1000 samples, position 900 and 512 frames, count is 100.
        const std::size_t count = std::min(frames, samples.size() - std::min(voice.position, samples.size()));
        for (std::size_t frame = 0; frame < count; ++frame) {
            const float value = samples[voice.position + frame] * voice.volume;
            for (std::size_t channel = 0; channel < width; ++channel) {
                out[frame * width + channel] += value;
            }
        }
        voice.position += count;
    }
    // Clamped only after all voices are in, so loud and opposite samples can still cancel.
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
    std::erase_if(
        voices, [](const Voice& voice) { return !voice.samples || voice.position >= voice.samples->size(); });
}

}  // namespace scurry
