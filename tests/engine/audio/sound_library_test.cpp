// The sound library over a real assets folder: reading on first use, keeping, refusing.

#include "engine/audio/sound_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/audio/wav_fixture.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

using test_support::TempFolder;
using test_wav::Encoding;

// A tenth of a second of mono sound, 2205 frames at 22050 Hz, shared by the tests as a file that
// loads.
const std::string kPing = test_wav::steady(Encoding::Signed16, 1, 22050, 0.1, 0.5f);

class SoundLibraryTest : public testing::Test {
protected:
    TempFolder folder;
    // Built on a folder without sounds; each test writes its files afterwards, which works because
    // the library looks at the disk only when asked.
    SoundLibrary library{folder.path() / "assets"};
};

TEST_F(SoundLibraryTest, AClipIsReadOnFirstUseAndKept) {
    const auto file = folder.write("assets/sounds/ping.wav", kPing);
    EXPECT_TRUE(library.has("ping"));
    // Asking whether a sound exists must not load it.
    EXPECT_EQ(library.loadedCount(), 0u);

    std::string error;
    const AudioClip* ping = library.get("ping", error);
    ASSERT_NE(ping, nullptr) << error;
    EXPECT_EQ(ping->name(), "ping");
    // The clip is counted in frames at the mixer's rate, not the file's, so the length in seconds
    // is what carries over. Four frames of slack allow for rounding in the conversion.
    EXPECT_NEAR(static_cast<double>(ping->frames()), 0.1 * kMixerRate, 4.0);
    EXPECT_EQ(library.loadedCount(), 1u);

    // Kept: the file is not read again.
    std::filesystem::remove(file);
    // has() looks at the folder while get() answers from what it kept, so after the removal they
    // disagree, and get() returns the very same clip.
    EXPECT_FALSE(library.has("ping"));
    EXPECT_EQ(library.get("ping", error), ping);
}

TEST_F(SoundLibraryTest, MissingAndBrokenSoundsSayWhyAndABrokenFileIsReadOnce) {
    const auto broken = folder.write("assets/sounds/crackle.wav", "RIFF....WAVE");
    std::string error;
    EXPECT_EQ(library.get("hum", error), nullptr);
    EXPECT_EQ(error, "no sound \"hum\" in sounds/");
    EXPECT_FALSE(library.has("hum"));

    // The file is there, so has() says yes; that it cannot be decoded shows only on get().
    EXPECT_TRUE(library.has("crackle"));
    EXPECT_EQ(library.get("crackle", error), nullptr);
    EXPECT_NE(error.find(broken.string() + ": not a sound file"), std::string::npos) << error;

    // Mending the file on disk does not make the library read it again.
    folder.write("assets/sounds/crackle.wav", kPing);
    std::string again;
    EXPECT_EQ(library.get("crackle", again), nullptr);
    // The first failure is kept with its message, so the mended file gives the same answer.
    EXPECT_EQ(again, error);
    // Failed reads are remembered but not counted as loaded.
    EXPECT_EQ(library.loadedCount(), 0u);
}

TEST_F(SoundLibraryTest, NamesThatCouldLeaveTheFolderAreNeverLookedUp) {
    // Each of these names would reach a readable, valid sound file.
    folder.write("assets/x.wav", kPing);
    folder.write("assets/sounds/a/b.wav", kPing);
    folder.write("assets/sounds/.hidden.wav", kPing);
    folder.write("assets/sounds/.wav", kPing);
    folder.write("assets/sounds/bad\nname.wav", kPing);
    folder.write("assets/sounds/x.wav", kPing);
    // "../sounds/x" leads back to a valid file inside the folder and is refused all the same: the
    // rule judges the name's form, not where it ends up. The empty name would otherwise match
    // ".wav".
    for (const char* name : {"../x", "a/b", ".hidden", "", "bad\nname", "../sounds/x", "a\\b", "C:x"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(library.has(name));
        std::string error;
        EXPECT_EQ(library.get(name, error), nullptr);
        // This wording differs from that for a missing sound, which shows that the name itself was
        // refused.
        EXPECT_NE(error.find("is not a sound name"), std::string::npos) << error;
    }
    EXPECT_EQ(library.loadedCount(), 0u);
}

}  // namespace
}  // namespace scurry
