// The sound service: silent runs, clamped volumes, and opening a device that may not be there.

#include "engine/audio/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/sdl/sdl_audio_backend.h"
#include "engine/core/log.h"
#include "tests/engine/audio/wav_fixture.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

using test_support::TempFolder;
using test_wav::Encoding;

/// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class AudioDriverChoice {
public:
    explicit AudioDriverChoice(const char* driver) {
        // getenv gives null when the variable is not set. The value is copied into a string at
        // once, because the setenv call below may invalidate the pointer.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
            old_ = old;
        }
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverChoice() {
        // An empty old_ means there was no value to restore, so the variable is removed.
        if (old_.empty()) {
            ::unsetenv("SDL_AUDIODRIVER");
        } else {
            ::setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
        }
    }
    // A copy would restore the variable a second time when it was destroyed, perhaps over a later
    // choice.
    AudioDriverChoice(const AudioDriverChoice&) = delete;
    AudioDriverChoice& operator=(const AudioDriverChoice&) = delete;

private:
    std::string old_;
};

class AudioServiceTest : public testing::Test {
protected:
    AudioServiceTest() {
        // With echo off the log still keeps its lines, and the tests read them from there.
        log.setEcho(false);
        folder.write("assets/sounds/ping.wav", test_wav::steady(Encoding::Signed16, 1, 22050, 0.1, 0.5f));
    }

    std::filesystem::path assets() const { return folder.path() / "assets"; }

    TempFolder folder;
    Log log;
};

TEST_F(AudioServiceTest, SilentAudioRecordsEachPlayAndNeverBringsUpSdlAudio) {
    auto audio = Audio::silent(assets());
    EXPECT_FALSE(audio->hasDevice());
    std::string error;
    EXPECT_TRUE(audio->play("ping", 0.5f, error)) << error;
    EXPECT_TRUE(audio->play("ping", 1.0f, error)) << error;
    // A sound with no file is refused with a reason and is left out of both the record and the
    // count, which stay at two.
    EXPECT_FALSE(audio->play("pong", 1.0f, error));
    EXPECT_EQ(error, "no sound \"pong\" in sounds/");

    ASSERT_NE(audio->record(), nullptr);
    EXPECT_EQ(audio->record()->played(), (std::vector<PlayedSound>{{"ping", 0.5f}, {"ping", 1.0f}}));
    EXPECT_EQ(audio->playedCount(), 2u);
    // SDL reports 0 for a subsystem that is not running, so silent audio did its work without
    // starting it.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(AudioServiceTest, VolumesAreHeldBetweenSilenceAndFull) {
    struct Case {
        float asked;
        float played;
    };
    auto audio = Audio::silent(assets());
    // Values outside 0 to 1 move to the nearer end. NaN has no nearer end, since every ordering
    // comparison with it is false, and must count as silence.
    const std::vector<Case> cases = {{0.25f, 0.25f},
                                     {-0.5f, 0.0f},
                                     {3.0f, 1.0f},
                                     {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                     {std::numeric_limits<float>::infinity(), 1.0f}};
    std::string error;
    for (const Case& c : cases) {
        ASSERT_TRUE(audio->play("ping", c.asked, error)) << error;
    }
    // The sizes must match before the loop below uses one index for both lists.
    ASSERT_EQ(audio->record()->played().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(audio->record()->played()[i].volume, cases[i].played) << "asked " << cases[i].asked;
    }
}

TEST_F(AudioServiceTest, WithoutASoundDeviceTheGamePlaysSilentlyAfterOneInfoLine) {
    // SDL has no driver of this name, so opening fails even on a machine with a working sound
    // card.
    AudioDriverChoice driver("no-such-driver");
    auto audio = openAudioDevice(assets(), log);
    EXPECT_FALSE(audio->hasDevice());
    ASSERT_EQ(log.lines().size(), 1u);
    const LogLine& line = log.lines().front();
    EXPECT_EQ(line.level, LogLevel::Info);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // reason in the brackets comes from the failure and is not compared.
    EXPECT_EQ(line.text.rfind("audio: no sound device (", 0), 0u) << line.text;
    EXPECT_NE(line.text.find("); the game plays silently"), std::string::npos) << line.text;

    std::string error;
    EXPECT_TRUE(audio->play("ping", 1.0f, error)) << error;
    EXPECT_EQ(audio->record()->played().size(), 1u);
    // Playing adds no line: the missing device is mentioned once, not for each sound.
    EXPECT_EQ(log.lines().size(), 1u);
    // The failed attempt must not leave SDL's audio subsystem running.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(AudioServiceTest, ADeviceThatOpensTakesVoicesAndIsClosedWithTheService) {
    // SDL's dummy driver accepts sound without any hardware, so a device can open on a machine
    // that has none.
    AudioDriverChoice driver("dummy");
    {
        // The inner block ends the service's life before the last check, which looks at what its
        // destruction leaves behind.
        auto audio = openAudioDevice(assets(), log);
        if (!audio->hasDevice()) {
            // An SDL built without its dummy driver: the fallback must still be quiet and single.
            EXPECT_EQ(log.lines().size(), 1u);
            GTEST_SKIP() << log.lines().front().text;
        }
        EXPECT_TRUE(log.lines().empty());
        // A service with a device keeps no list of plays, so callers must expect null here; the
        // count works either way.
        EXPECT_EQ(audio->record(), nullptr);
        std::string error;
        EXPECT_TRUE(audio->play("ping", 1.0f, error)) << error;
        // The clip lasts a tenth of a second, so this can start while the first is still sounding.
        EXPECT_TRUE(audio->play("ping", 0.5f, error)) << error;
        EXPECT_EQ(audio->playedCount(), 2u);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace scurry
