// Reading sound files: the game's own clips, every sample layout the decoder reads, and files that are
// not sounds, cut short or damaged.

#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/audio/wav_fixture.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

using test_support::TempFolder;
using test_wav::Encoding;
using test_wav::Header;

// Root mean square, the loudness of a clip: a steady 0.5 gives 0.5. The list must not be empty, as
// 0 / 0 would give NaN.
double rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// Decodes from memory under fixed names, for tests that look at the samples and not at the clip's
// name or file. The size is passed along because the bytes hold zeros, which would end a C string
// early.
std::optional<AudioClip> decode(const std::string& bytes, std::string& error) {
    return AudioClip::decodeWav(bytes.data(), bytes.size(), "clip", "clip.wav", error);
}

TEST(AudioClipTest, TheGamesClipsLoadAtTheMixerRateWithTheirLengths) {
    struct Expected {
        const char* name;
        double seconds;
    };
    for (const Expected& expected :
         {Expected{"bubble", 0.15}, Expected{"confetti", 0.75}, Expected{"coin", 0.35}, Expected{"spotted", 0.2}}) {
        SCOPED_TRACE(expected.name);
        std::string error;
        auto clip = AudioClip::loadWav(
            std::string(SCURRY_SOURCE_DIR) + "/assets/sounds/" + expected.name + ".wav", error);
        ASSERT_TRUE(clip) << error;
        // The clip takes its name from the file name without folder or extension.
        EXPECT_EQ(clip->name(), expected.name);
        // 22050 Hz files become 48000 Hz clips, their lengths scaled to the nearest frame.
        EXPECT_NEAR(static_cast<double>(clip->frames()), expected.seconds * kMixerRate, 4.0);
        const auto [lowest, highest] = std::minmax_element(clip->samples().begin(), clip->samples().end());
        EXPECT_GE(*lowest, -1.0f);
        EXPECT_LE(*highest, 1.0f);
        // Lowest to highest must span more than 0.8, and the loudness check after it rules out a
        // clip that is silent but for one spike.
        EXPECT_GT(*highest - *lowest, 0.8f);
        EXPECT_GT(rms(clip->samples()), 0.05);
        // No click where a clip stops.
        EXPECT_LT(std::abs(clip->samples().back()), 0.01f);
    }
}

TEST(AudioClipTest, TheCoinDecodesToTheSamplesItAlwaysHas) {
    // coin.wav: 7717 frames of 16-bit mono at 22050 Hz. Every 320th output sample falls on every 147th
    // frame of the file and is that frame exactly (its value / 32768); the others come from the filter.
    std::string error;
    auto clip = AudioClip::loadWav(std::string(SCURRY_SOURCE_DIR) + "/assets/sounds/coin.wav", error);
    ASSERT_TRUE(clip) << error;
    // 22050 / 48000 is 147 / 320, so 7717 frames become 7717 * 320 / 147 = 16798.9, rounded to
    // 16799.
    EXPECT_EQ(clip->frames(), 16799u);
    const auto& samples = clip->samples();
    EXPECT_EQ(samples[0], 0.0f);
    // Output sample 320 is frame 147 of the file, 3200 is frame 1470 and 12800 is frame 5880. No
    // filtering error may show there, so the comparison is exact.
    EXPECT_EQ(samples[320], -5372 / 32768.0f);
    EXPECT_EQ(samples[3200], -4991 / 32768.0f);
    EXPECT_EQ(samples[12800], -3320 / 32768.0f);
    // Sample 1000 falls at frame 459.375 of the file and sample 4321 at about 1984.96. Both lie
    // between frames and depend on the filter's weights, so a change to the filter shows here
    // first.
    EXPECT_NEAR(samples[1000], -0.1155105f, 1e-6f);
    EXPECT_NEAR(samples[4321], -0.7025211f, 1e-6f);
}

// With the file already at kMixerRate nothing is resampled, so what is left to test is the
// conversion of each encoding to float and the averaging of channels.
TEST(AudioClipTest, AtTheMixerRateEachLayoutsSamplesComeThroughExactly) {
    struct Layout {
        const char* label;
        Encoding encoding;
        Header header;
        int channels;
        std::string data;
        std::vector<float> expected;
    };
    // NaN is fed in but never expected back: it compares unequal to itself, so the vector
    // comparison could not pass with one in the list.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Integers are little-endian and divided by half their range, so the lowest value gives -1 and
    // the highest falls just short of 1. In 8-bit, which is unsigned with its middle at 128, 0xFF
    // gives (255 - 128) / 128 = 127/128. In the three-channel case the first frame is 16384, 8192
    // and -24576, which sum to 0, and the last is 3, 0, 0, which averages to 1/32768. The byte
    // strings need their lengths spelled out because they contain zeros.
    const std::vector<Layout> layouts = {
        {"8-bit",
         Encoding::Unsigned8,
         Header::Plain,
         1,
         std::string("\x00\x80\xFF\x40", 4),
         {-1.0f, 0.0f, 127.0f / 128.0f, -0.5f}},
        {"16-bit",
         Encoding::Signed16,
         Header::Plain,
         1,
         std::string("\x00\x80\xFF\x7F\x01\x00\xFF\xFF", 8),
         {-1.0f, 32767.0f / 32768.0f, 1.0f / 32768.0f, -1.0f / 32768.0f}},
        {"16-bit, extensible",
         Encoding::Signed16,
         Header::Extensible,
         1,
         std::string("\x00\x80\x00\x20", 4),
         {-1.0f, 0.25f}},
        {"24-bit",
         Encoding::Signed24,
         Header::Plain,
         1,
         std::string("\x00\x00\x80\xFF\xFF\x7F\x00\x00\xC0\x01\x00\x00", 12),
         {-1.0f, 8388607.0f / 8388608.0f, -0.5f, 1.0f / 8388608.0f}},
        {"32-bit",
         Encoding::Signed32,
         Header::Plain,
         1,
         std::string("\x00\x00\x00\x80\x00\x00\x00\x40\xFF\xFF\xFF\xFF", 12),
         {-1.0f, 0.5f, -1.0f / 2147483648.0f}},
        {"float, held to full scale, NaN silent",
         Encoding::Float32,
         Header::Plain,
         1,
         test_wav::samples(Encoding::Float32, {0.25f, -0.75f, 2.0f, -3.0f, nan}),
         {0.25f, -0.75f, 1.0f, -1.0f, 0.0f}},
        {"float, extensible",
         Encoding::Float32,
         Header::Extensible,
         1,
         test_wav::samples(Encoding::Float32, {0.1f, -0.3f}),
         {0.1f, -0.3f}},
        {"64-bit float",
         Encoding::Float64,
         Header::Plain,
         1,
         test_wav::samples(Encoding::Float64, {0.1f, -1.5f, 1e-3f}),
         {0.1f, -1.0f, 1e-3f}},
        {"three channels, averaged",
         Encoding::Signed16,
         Header::Plain,
         3,
         std::string("\x00\x40\x00\x20\x00\xA0\x00\x80\x00\x80\x00\x80\x03\x00\x00\x00\x00\x00", 18),
         {0.0f, -1.0f, 1.0f / 32768.0f}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.label);
        const std::string bytes =
            test_wav::riff({test_wav::chunk("fmt ", test_wav::formatBody(layout.encoding, layout.channels,
                                                                         kMixerRate, layout.header)),
                            test_wav::chunk("data", layout.data)});
        std::string error;
        auto clip = decode(bytes, error);
        ASSERT_TRUE(clip) << error;
        // Compares length and values together, so a dropped or extra frame fails as well as a
        // wrong sample.
        EXPECT_EQ(clip->samples(), layout.expected);
    }
}

// Here the rates differ from the mixer's in both directions, and a steady level of 0.5 goes in.
// Equal channels average to the same level, so 0.5 is the right answer for every layout in the
// list.
TEST(AudioClipTest, AnyLayoutBecomesMonoAtTheMixerRate) {
    struct Layout {
        const char* label;
        Encoding encoding;
        int channels;
        int rate;
        // Has a default so that the rows with a plain header can leave it out.
        Header header = Header::Plain;
    };
    const std::vector<Layout> layouts = {
        {"8-bit mono at 11025 Hz", Encoding::Unsigned8, 1, 11025},
        {"16-bit stereo at 44100 Hz", Encoding::Signed16, 2, 44100},
        {"16-bit mono at 22050 Hz", Encoding::Signed16, 1, 22050},
        {"16-bit stereo at 44100 Hz, extensible", Encoding::Signed16, 2, 44100, Header::Extensible},
        {"24-bit 5.1 at 44100 Hz", Encoding::Signed24, 6, 44100},
        {"32-bit stereo at 32000 Hz", Encoding::Signed32, 2, 32000},
        {"float stereo at 48000 Hz", Encoding::Float32, 2, 48000},
        {"float mono at 96000 Hz", Encoding::Float32, 1, 96000},
        {"float mono at 192000 Hz, extensible", Encoding::Float32, 1, 192000, Header::Extensible},
        {"64-bit float mono at 8000 Hz", Encoding::Float64, 1, 8000},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.label);
        const std::string bytes =
            test_wav::steady(layout.encoding, layout.channels, layout.rate, 0.5, 0.5f, layout.header);
        std::string error;
        auto clip = decode(bytes, error);
        ASSERT_TRUE(clip) << error;
        // Half a second is 24000 frames at the mixer rate; the length may be off by 2 ms, which is
        // 96 frames.
        EXPECT_NEAR(static_cast<double>(clip->frames()), 0.5 * kMixerRate, 0.002 * kMixerRate);
        // Away from the ends, where the filter rings on the step from silence, the level comes through
        // as it was, at every phase between the file's frames.
        const auto& samples = clip->samples();
        // Leaves out a twentieth at either end: of 24000 samples, the first and last 1200. ASSERT
        // stops at the first bad sample instead of reporting thousands.
        for (std::size_t i = samples.size() / 20; i < samples.size() - samples.size() / 20; ++i) {
            ASSERT_NEAR(samples[i], 0.5f, 1e-3f) << "at " << i;
        }
    }
}

// A steady level cannot show a shift in time or a folded frequency; sine waves can.
TEST(AudioClipTest, ATonePassesInTimeAndWhatTheMixerRateCannotHoldIsCut) {
    struct Tone {
        int rate;
        double hertz;
        /// The clip should be the same tone at the mixer rate, or (false) silence.
        bool passes;
    };
    // The mixer rate holds frequencies up to 24000 Hz, half of 48000. Without a filter, 40000 Hz
    // would fold down to 48000 - 40000 = 8000 Hz and 70000 Hz to 70000 - 48000 = 22000 Hz, and be
    // heard as tones that were never in the file.
    for (const Tone& tone :
         {Tone{22050, 1000.0, true}, Tone{44100, 3000.0, true}, Tone{8000, 440.0, true},
          Tone{96000, 1000.0, true}, Tone{96000, 40000.0, false}, Tone{192000, 70000.0, false}}) {
        SCOPED_TRACE(std::to_string(tone.hertz) + " Hz at " + std::to_string(tone.rate) + " Hz");
        // A fifth of a second. All the rates listed divide by 5, so the clip's length can be
        // checked exactly: 4410 frames at 22050 Hz become 9600.
        std::vector<float> frames(static_cast<std::size_t>(tone.rate / 5));
        for (std::size_t n = 0; n < frames.size(); ++n) {
            frames[n] = static_cast<float>(
                0.5 * std::sin(2.0 * std::numbers::pi * tone.hertz * static_cast<double>(n) / tone.rate));
        }
        std::string error;
        auto clip = decode(test_wav::wav(Encoding::Float32, 1, tone.rate, frames), error);
        ASSERT_TRUE(clip) << error;
        ASSERT_EQ(clip->frames(), static_cast<std::size_t>(kMixerRate / 5));
        const auto& samples = clip->samples();
        double worst = 0.0;
        // Skips a tenth at both ends, 960 of 9600 samples, where the tone starts and stops
        // abruptly and the filter rings.
        for (std::size_t i = samples.size() / 10; i < samples.size() - samples.size() / 10; ++i) {
            // The ideal tone is worked out from the output sample's own time, so a delay counts as
            // an error. One sample late at 1000 Hz would already be off by up to about 0.065, far
            // over the limit of 0.005.
            const double ideal = tone.passes ? 0.5 * std::sin(2.0 * std::numbers::pi * tone.hertz *
                                                              static_cast<double>(i) / kMixerRate)
                                             : 0.0;
            worst = std::max(worst, std::abs(samples[i] - ideal));
        }
        EXPECT_LT(worst, 0.005);
    }
}

TEST(AudioClipTest, StereoIsMixedDownRatherThanOneSideKept) {
    // Left at +0.6, right at -0.2: mono is their average.
    std::vector<float> frames;
    // Samples are interleaved, left then right, so 9600 values make 4800 frames, a tenth of a
    // second.
    for (int i = 0; i < 4800; ++i) {
        frames.push_back(0.6f);
        frames.push_back(-0.2f);
    }
    const std::string bytes = test_wav::wav(Encoding::Float32, 2, 48000, frames);
    std::string error;
    auto clip = AudioClip::decodeWav(bytes.data(), bytes.size(), "pan", "pan.wav", error);
    ASSERT_TRUE(clip) << error;
    // Looks at the middle of the clip. Keeping the left side alone would give 0.6, the right alone
    // -0.2, and adding without halving 0.4.
    EXPECT_NEAR(clip->samples()[2400], 0.2f, 0.01f);
}

TEST(AudioClipTest, ChunksAreWalkedPastWhateverTheFileAlsoHolds) {
    using test_wav::chunk;
    using test_wav::riff;
    // These levels are whole 16-bit steps (16384, -8192 and 4096 of 32768) and the rate is the
    // mixer's, so they must come back exactly.
    const std::vector<float> levels = {0.5f, -0.25f, 0.125f};
    const std::string format = test_wav::formatBody(Encoding::Signed16, 1, kMixerRate);
    const std::string data = test_wav::samples(Encoding::Signed16, levels);
    std::string largestRiff = riff({chunk("fmt ", format), chunk("data", data)});
    // Bytes 4 to 7 hold the RIFF chunk's size. All ones claims about 4 GB, so the reader has to go
    // by the bytes it really has.
    largestRiff.replace(4, 4, "\xFF\xFF\xFF\xFF");
    struct File {
        const char* label;
        std::string bytes;
    };
    // RIFF chunks start at even offsets, so the three bytes "abc" are followed by a padding byte
    // that the chunk's size does not count. A reader that forgot it would look for the next chunk
    // one byte early. In the half-frame case the data is 7 bytes: three 2-byte frames, and a last
    // byte that is dropped.
    const std::vector<File> files = {
        {"an odd-sized chunk and its padding first",
         riff({chunk("LIST", "abc"), chunk("fmt ", format), chunk("data", data)})},
        {"a chunk between format and samples",
         riff({chunk("fmt ", format), chunk("fact", std::string("\x03\0\0\0", 4)), chunk("data", data)})},
        {"a format chunk with an empty extension",
         riff({chunk("fmt ", format + std::string(2, '\0')), chunk("data", data)})},
        {"half a frame after the last", riff({chunk("fmt ", format), chunk("data", data + "\x7F")})},
        {"a RIFF size larger than the file", largestRiff},
    };
    for (const File& file : files) {
        SCOPED_TRACE(file.label);
        std::string error;
        auto clip = decode(file.bytes, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->samples(), levels);
    }
}

TEST(AudioClipTest, FilesThatAreNotSoundsAreRefusedWithTheirNameAndAReason) {
    using test_wav::chunk;
    using test_wav::formatBody;
    using test_wav::riff;
    TempFolder folder;
    // The sound the first cases are cut from. Its RIFF header takes bytes 0 to 11, the 'fmt '
    // chunk's header 12 to 19 and the format itself starts at 20, which puts the channel count at
    // 22 and 23.
    const std::string good = test_wav::steady(Encoding::Signed16, 1, 22050, 0.1, 0.5f);
    const std::string format = formatBody(Encoding::Signed16, 1, 22050);
    const std::string data = test_wav::samples(Encoding::Signed16, {0.5f, 0.5f});
    std::string strangeGuid = formatBody(Encoding::Signed16, 1, 22050, Header::Extensible);
    // The sub-format GUID fills bytes 24 to 39 of an extensible format, and its first two bytes
    // are the format number. Byte 30 lies in the part that is the same for the standard formats,
    // so the number still reads as 16-bit PCM but the GUID is no longer a known one.
    strangeGuid[30] = '\x7F';
    struct Bad {
        const char* label;
        const char* file;
        std::string bytes;
        /// Words of the error that say what is wrong.
        const char* says;
    };
    // Each case breaks one thing, so the words looked for belong to that fault. The cut at 30
    // bytes leaves 10 of the format's 16. In "frames of the wrong size" the header says 4 bytes a
    // frame, but one 16-bit channel needs 2. The RIFF size of 2 is too small to cover the four
    // letters of WAVE. Where the extensible header is cut to 30 bytes, it ends inside the GUID.
    const std::vector<Bad> cases = {
        {"empty file", "empty.wav", "", "not a sound file"},
        {"text", "notes.wav", "these are not the sounds you are looking for", "not a sound file"},
        {"header only", "header.wav", good.substr(0, 12), "not a sound file"},
        {"format chunk cut short", "cut.wav", good.substr(0, 30), "not a sound file"},
        {"no samples", "silent.wav", test_wav::wav(Encoding::Signed16, 1, 22050, {}), "sound"},
        {"zero channels", "nochannels.wav", good.substr(0, 22) + std::string("\0\0", 2) + good.substr(24),
         "not a sound file"},
        {"samples cut short", "short.wav", good.substr(0, good.size() - 1), "'data' chunk claims"},
        {"samples before the format", "backwards.wav", riff({chunk("data", data), chunk("fmt ", format)}),
         "comes before its 'fmt '"},
        {"no data chunk", "nodata.wav", riff({chunk("fmt ", format)}), "no 'data' chunk"},
        {"two format chunks", "twice.wav",
         riff({chunk("fmt ", format), chunk("fmt ", format), chunk("data", data)}), "two 'fmt '"},
        {"format chunk too small", "small.wav",
         riff({chunk("fmt ", format.substr(0, 14)), chunk("data", data)}), "fewer than 16"},
        {"zero rate", "norate.wav", riff({chunk("fmt ", formatBody(1, 1, 0, 16)), chunk("data", data)}),
         "0 Hz"},
        {"frames of the wrong size", "align.wav",
         riff({chunk("fmt ", format.substr(0, 12) + std::string("\x04\0\x10\0", 4)), chunk("data", data)}),
         "frames are 4 bytes"},
        {"12-bit PCM", "twelve.wav", riff({chunk("fmt ", formatBody(1, 1, 22050, 12)), chunk("data", data)}),
         "12-bit PCM"},
        {"16-bit float", "half.wav", riff({chunk("fmt ", formatBody(3, 1, 22050, 16)), chunk("data", data)}),
         "16-bit float"},
        {"Microsoft ADPCM", "adpcm.wav",
         riff({chunk("fmt ", formatBody(2, 1, 22050, 4)), chunk("data", data)}),
         "WAV format 0x0002 (Microsoft ADPCM)"},
        {"IMA ADPCM in an extensible header", "ima.wav",
         riff({chunk("fmt ", formatBody(0x11, 1, 22050, 4, Header::Extensible)), chunk("data", data)}),
         "WAV format 0x0011 (IMA ADPCM)"},
        {"a format of no known name", "odd.wav",
         riff({chunk("fmt ", formatBody(0x1234, 1, 22050, 16)), chunk("data", data)}), "WAV format 0x1234:"},
        {"extensible header cut short", "ext.wav",
         riff({chunk("fmt ", strangeGuid.substr(0, 30)), chunk("data", data)}), "cut short"},
        {"extensible header of a sub-format of its own", "guid.wav",
         riff({chunk("fmt ", strangeGuid), chunk("data", data)}), "sub-format"},
        {"a RIFF chunk too small for WAVE", "tiny.wav",
         std::string("RIFF\x02\0\0\0WAVE", 12) + chunk("fmt ", format) + chunk("data", data),
         "not a sound file"},
        // At one frame per second, 1000 frames would be nearly six hours at the mixer rate.
        {"longer than a sound effect", "long.wav", test_wav::steady(Encoding::Unsigned8, 1, 1, 1000.0, 0.5f),
         "too long"},
    };
    for (const Bad& bad : cases) {
        SCOPED_TRACE(bad.label);
        const auto file = folder.write(bad.file, bad.bytes);
        std::string error;
        EXPECT_FALSE(AudioClip::loadWav(file, error));
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the file's full path.
        EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(bad.says), std::string::npos) << error;
        // The message must fit on one line, whatever bytes the file held.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    std::string error;
    // A missing file and a folder have reasons of their own, apart from the "not a sound file"
    // given for unreadable contents.
    EXPECT_FALSE(AudioClip::loadWav(folder.path() / "absent.wav", error));
    EXPECT_NE(error.find("absent.wav: no such file"), std::string::npos) << error;
    EXPECT_FALSE(AudioClip::loadWav(folder.path(), error));
    EXPECT_NE(error.find("cannot be read: it is a folder"), std::string::npos) << error;
}

/// An error naming the file, or a clip of sound in [-1, 1]: nothing else, whatever the bytes. True for
/// a clip.
bool expectClipOrError(const std::vector<std::uint8_t>& bytes) {
    // For an empty vector data() may be null, so the decoder has to accept a null pointer with
    // size 0.
    std::string error;
    auto clip = AudioClip::decodeWav(bytes.data(), bytes.size(), "cut", "cut.wav", error);
    if (!clip) {
        EXPECT_EQ(error.rfind("cut.wav: ", 0), 0u) << error;
        return false;
    }
    // A clip without frames is not allowed: a file with no samples must be an error.
    EXPECT_GT(clip->frames(), 0u);
    EXPECT_TRUE(std::all_of(clip->samples().begin(), clip->samples().end(),
                            [](float sample) { return std::isfinite(sample) && std::abs(sample) <= 1.0f; }));
    return true;
}

// Runs the decoder on every shorter length of one file, then on the whole file with one byte
// changed at a time. The file has an odd-sized chunk at the front and another at the end, and an
// extensible header, so cuts and damage fall in padding, sizes, GUID and samples alike.
TEST(AudioClipTest, AFileCutShortOrDamagedAnywhereGivesAClipOrAnErrorAndIsReadOnlyWithin) {
    using test_wav::chunk;
    std::vector<float> frames;
    for (int i = 0; i < 40; ++i) {
        frames.push_back(std::sin(static_cast<float>(i)) * 0.9f);
    }
    // The 40 values are 20 stereo frames, which is the 0x14 in the 'fact' chunk. In bytes: 12 for
    // the RIFF header, 12 for LIST with its padding, 48 for 'fmt ', 12 for 'fact', 88 for 'data'
    // and 10 for 'tail' with its padding, 182 in all.
    const std::string file =
        test_wav::riff({chunk("LIST", "odd"),
                        chunk("fmt ", test_wav::formatBody(Encoding::Signed16, 2, 22050, Header::Extensible)),
                        chunk("fact", std::string("\x14\0\0\0", 4)),
                        chunk("data", test_wav::samples(Encoding::Signed16, frames)), chunk("tail", "z")});
    // Each in a buffer of its own exact size, so that the address sanitizer sees any read past it.
    std::size_t decoded = 0;
    // Runs up to and including the full size, so the undamaged file is one of the cases.
    for (std::size_t length = 0; length <= file.size(); ++length) {
        SCOPED_TRACE("the first " + std::to_string(length) + " bytes");
        const std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        decoded += expectClipOrError(cut) ? 1 : 0;
    }
    // Cut anywhere after the samples, the file still plays.
    EXPECT_EQ(decoded, 11u);
    for (std::size_t at = 0; at < file.size(); ++at) {
        // The smallest values and those around the sign bit. In the top byte of a size, 0x7F
        // claims about 2 GB and 0xFF about 4 GB, which catches sums that overflow.
        for (const std::uint8_t value : std::initializer_list<std::uint8_t>{0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            SCOPED_TRACE("byte " + std::to_string(at) + " set to " + std::to_string(value));
            std::vector<std::uint8_t> damaged(file.begin(), file.end());
            damaged[at] = value;
            // The result is not counted, because either outcome is right: a changed sample still
            // gives a clip, while a changed chunk name may not.
            expectClipOrError(damaged);
        }
    }
}

}  // namespace
}  // namespace scurry
