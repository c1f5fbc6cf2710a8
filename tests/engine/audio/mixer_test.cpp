// The mixer as the audio thread runs it, one buffer at a time, without a device.

#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace scurry {
namespace {

// Starts the voice at its first sample. The samples sit behind a shared pointer to const data, so
// mixing can move the position but not alter them.
Voice voice(std::vector<float> samples, float volume = 1.0f) {
    return Voice{std::make_shared<const std::vector<float>>(std::move(samples)), 0, volume};
}

// The sizes are asserted first because the loop indexes both lists by the length of out. The small
// tolerance absorbs rounding in float sums.
void expectSamples(const std::vector<float>& out, const std::vector<float>& expected) {
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(out[i], expected[i], 1e-6f) << "sample " << i;
    }
}

TEST(MixerTest, BuffersHoldTheClampedSumOfTheVoicesOnEveryChannel) {
    struct Case {
        const char* label;
        std::vector<Voice> voices;
        int channels;
        // One value per channel per frame, so its length also sets the buffer size: eight values
        // on two channels make four frames.
        std::vector<float> expected;
    };
    std::vector<Case> cases;
    cases.push_back({"two voices add up",
                     {voice({0.1f, 0.2f, -0.3f}), voice({0.2f, 0.2f, 0.2f})},
                     1,
                     {0.3f, 0.4f, -0.1f}});
    // Volume applies before the sum: 0.8 * 0.5 + 0.1 = 0.5 and -0.4 * 0.5 + 0.1 = -0.1.
    cases.push_back(
        {"volume scales a voice", {voice({0.8f, -0.4f}, 0.5f), voice({0.1f, 0.1f})}, 1, {0.5f, -0.1f}});
    // The raw sums are 1.3, -1.5 and 0.9, so only the first two are cut to the limits.
    cases.push_back({"loud sums are clamped both ways",
                     {voice({0.7f, -0.9f, 0.5f}), voice({0.6f, -0.6f, 0.4f})},
                     1,
                     {1.0f, -1.0f, 0.9f}});
    cases.push_back(
        {"stereo carries the voice on both sides", {voice({0.25f, -0.5f})}, 2, {0.25f, 0.25f, -0.5f, -0.5f}});
    cases.push_back({"a voice ending mid-buffer leaves silence after it",
                     {voice({0.5f, 0.5f}), voice({0.1f})},
                     2,
                     {0.6f, 0.6f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f}});
    cases.push_back({"no voices is silence", {}, 2, {0.0f, 0.0f}});
    // Taken by non-const reference because mixVoices advances the voices and removes finished
    // ones.
    for (Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Stale data in the buffer must not come through.
        std::vector<float> out(c.expected.size(), 0.77f);
        mixVoices(c.voices, out, c.channels);
        expectSamples(out, c.expected);
    }
}

TEST(MixerTest, VoicesCarryOnInTheNextBufferAndAreDroppedOnceFinished) {
    std::vector<Voice> voices{voice({0.1f, 0.2f, 0.3f, 0.4f, 0.5f}), voice({0.05f, 0.05f})};
    std::vector<float> out(3);

    // Three mono frames use up the two-sample voice and leave the five-sample one at position 3.
    mixVoices(voices, out, 1);
    expectSamples(out, {0.15f, 0.25f, 0.3f});
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].position, 3u);

    // Only 0.4 and 0.5 remain, so the third frame must be written as silence, not left over from
    // the first call.
    mixVoices(voices, out, 1);
    expectSamples(out, {0.4f, 0.5f, 0.0f});
    EXPECT_TRUE(voices.empty());
}

TEST(MixerTest, AVoiceThatEndsExactlyAtTheBufferEndIsDroppedThen) {
    std::vector<Voice> voices{voice({0.1f, 0.2f})};
    // Four values on two channels are two frames, exactly the length of the voice; it must go in
    // this call, not linger until the next.
    std::vector<float> out(4);
    mixVoices(voices, out, 2);
    expectSamples(out, {0.1f, 0.1f, 0.2f, 0.2f});
    EXPECT_TRUE(voices.empty());
}

}  // namespace
}  // namespace scurry
