// Reading sound files: the game's own clips, the formats SDL reads, and files that are not sounds.

#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/audio/wav_fixture.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

using test_support::TempFolder;
using test_wav::Encoding;

// Loads sounds through AudioClip, from disk with loadWav and from memory with decodeWav, and
// checks that they come out as mono samples at kMixerRate whatever the source layout was. Length,
// peaks and rms, the root of the mean square, tell a properly decoded clip from a cut, distorted
// or nearly silent one. The function divides by the number of samples, so it needs a clip that is
// not empty. A refused file gives an empty result and a reason in the error string.
double rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) {
        // Widened before multiplying, so that the squares of thousands of small samples add up
        // without float rounding.
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

TEST(AudioClipTest, TheGamesClipsLoadAtTheMixerRateWithTheirLengths) {
    struct Expected {
        const char* name;
        double seconds;
    };
    // The lengths are in seconds and are turned into frames below: bubble should have 0.15 * 48000
    // = 7200, give or take 4.
    for (const Expected& expected :
         {Expected{"bubble", 0.15}, Expected{"confetti", 0.75}, Expected{"coin", 0.35}}) {
        SCOPED_TRACE(expected.name);
        std::string error;
        auto clip = AudioClip::loadWav(
            std::string(SCURRY_SOURCE_DIR) + "/assets/sounds/" + expected.name + ".wav", error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->name(), expected.name);
        // 22050 Hz files become 48000 Hz clips: a frame or two either way from the resampler.
        EXPECT_NEAR(static_cast<double>(clip->frames()), expected.seconds * kMixerRate, 4.0);
        const auto [lowest, highest] = std::minmax_element(clip->samples().begin(), clip->samples().end());
        EXPECT_GE(*lowest, -1.0f);
        EXPECT_LE(*highest, 1.0f);
        // Samples run from -1 to 1, a span of 2, so the clip must swing over more than two fifths
        // of it. Together with the rms check this catches a clip that decodes to near silence, or
        // one with a single loud spike.
        EXPECT_GT(*highest - *lowest, 0.8f);
        EXPECT_GT(rms(clip->samples()), 0.05);
        // No click where a clip stops.
        EXPECT_LT(std::abs(clip->samples().back()), 0.01f);
    }
}

TEST(AudioClipTest, AnyLayoutSdlReadsBecomesMonoAtTheMixerRate) {
    struct Layout {
        const char* label;
        Encoding encoding;
        int channels;
        int rate;
    };
    const std::vector<Layout> layouts = {
        {"8-bit mono at 11025 Hz", Encoding::Unsigned8, 1, 11025},
        {"16-bit stereo at 44100 Hz", Encoding::Signed16, 2, 44100},
        {"16-bit mono at 22050 Hz", Encoding::Signed16, 1, 22050},
        {"float stereo at 48000 Hz", Encoding::Float32, 2, 48000},
        {"float mono at 96000 Hz", Encoding::Float32, 1, 96000},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.label);
        const std::string bytes = test_wav::steady(layout.encoding, layout.channels, layout.rate, 0.5, 0.5f);
        std::string error;
        auto clip = AudioClip::decodeWav(bytes.data(), bytes.size(), "steady", "steady.wav", error);
        ASSERT_TRUE(clip) << error;
        // Half a second is 24000 frames at 48000 Hz whatever rate the source had, and the
        // tolerance is 96 frames. A clip left at 11025 Hz would have about 5500.
        EXPECT_NEAR(static_cast<double>(clip->frames()), 0.5 * kMixerRate, 0.002 * kMixerRate);
        // Away from the ends, where the resampler ramps, the level comes through as it was.
        const float middle = clip->samples()[clip->frames() / 2];
        // The tolerance leaves room for 8-bit sound, whose steps are about 0.008 wide.
        EXPECT_NEAR(middle, 0.5f, 0.01f);
    }
}

TEST(AudioClipTest, StereoIsMixedDownRatherThanOneSideKept) {
    // Left at +0.6, right at -0.2: mono is their average.
    std::vector<float> frames;
    // Samples are interleaved, left then right, so 4800 turns make 4800 stereo frames, a tenth of
    // a second at 48000 Hz.
    for (int i = 0; i < 4800; ++i) {
        frames.push_back(0.6f);
        frames.push_back(-0.2f);
    }
    const std::string bytes = test_wav::wav(Encoding::Float32, 2, 48000, frames);
    std::string error;
    auto clip = AudioClip::decodeWav(bytes.data(), bytes.size(), "pan", "pan.wav", error);
    ASSERT_TRUE(clip) << error;
    // Frame 2400 lies halfway. The average is (0.6 - 0.2) / 2 = 0.2; keeping one side would give
    // 0.6 or -0.2, and adding without halving 0.4.
    EXPECT_NEAR(clip->samples()[2400], 0.2f, 0.01f);
}

TEST(AudioClipTest, FilesThatAreNotSoundsAreRefusedWithTheirNameAndAReason) {
    TempFolder folder;
    // A valid file from which several cases are cut, so that the damage is the one thing wrong
    // with them.
    const std::string good = test_wav::steady(Encoding::Signed16, 1, 22050, 0.1, 0.5f);
    struct Bad {
        const char* label;
        const char* file;
        std::string bytes;
        /// Words of the error that say what is wrong.
        const char* says;
    };
    // Twelve bytes hold the RIFF header and nothing after it, and thirty end inside the format
    // chunk. Bytes 22 and 23 are the channel count. The two zero bytes need their length spelled
    // out, since a plain C string would end at the first.
    const std::vector<Bad> cases = {
        {"empty file", "empty.wav", "", "not a sound file"},
        {"text", "notes.wav", "these are not the sounds you are looking for", "not a sound file"},
        {"header only", "header.wav", good.substr(0, 12), "not a sound file"},
        {"format chunk cut short", "cut.wav", good.substr(0, 30), "not a sound file"},
        {"no samples", "silent.wav", test_wav::wav(Encoding::Signed16, 1, 22050, {}), "sound"},
        {"zero channels", "nochannels.wav", good.substr(0, 22) + std::string("\0\0", 2) + good.substr(24),
         "not a sound file"},
    };
    for (const Bad& bad : cases) {
        SCOPED_TRACE(bad.label);
        const auto file = folder.write(bad.file, bad.bytes);
        std::string error;
        EXPECT_FALSE(AudioClip::loadWav(file, error));
        // The whole path must be in the message, not just the file's name.
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(bad.says), std::string::npos) << error;
    }
    std::string error;
    // A missing file has its own reason, so it cannot be mistaken for one with bad content.
    EXPECT_FALSE(AudioClip::loadWav(folder.path() / "absent.wav", error));
    EXPECT_NE(error.find("absent.wav: no such file"), std::string::npos) << error;
}

}  // namespace
}  // namespace scurry
