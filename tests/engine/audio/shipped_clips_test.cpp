// The game's own clips, as tools/make_sounds writes them: every moment of play has its sound, and no
// clip is louder than another, so a coin does not ring over a win nor a tap vanish under a crash.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/audio/audio_clip.h"

namespace scurry {
namespace {

/// The root mean square of the loudest 50 ms of `clip`.
double loudestWindow(const AudioClip& clip) {
    const std::vector<float>& samples = clip.samples();
    const std::size_t window = std::min<std::size_t>(samples.size(), kMixerRate / 20);
    double sum = 0.0;
    double best = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        if (i >= window) {
            sum -= static_cast<double>(samples[i - window]) * samples[i - window];
        }
        best = std::max(best, sum);
    }
    return std::sqrt(best / static_cast<double>(window));
}

TEST(ShippedClips, EveryMomentHasAClipAndAllPlayAtOneLoudness) {
    const std::filesystem::path folder = SCURRY_SOURCE_DIR "/assets/sounds";
    double quietest = 1e9;
    double loudest = 0.0;
    for (const char* name :
         {"tap", "bubble", "coin", "spotted", "caught", "lose", "break", "topple", "win", "confetti"}) {
        SCOPED_TRACE(name);
        std::string error;
        const auto clip = AudioClip::loadWav(folder / (std::string(name) + ".wav"), error);
        ASSERT_TRUE(clip) << error;
        const double level = loudestWindow(*clip);
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
        const auto peak = std::max_element(clip->samples().begin(), clip->samples().end(),
                                           [](float a, float b) { return std::abs(a) < std::abs(b); });
        EXPECT_LT(std::abs(*peak), 0.99f) << "never clipped";
    }
    // Within 1 dB of each other.
    EXPECT_LT(20.0 * std::log10(loudest / quietest), 1.0) << quietest << " to " << loudest;
}

}  // namespace
}  // namespace scurry
