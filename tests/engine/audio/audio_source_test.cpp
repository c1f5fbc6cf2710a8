// Sound sources on scene objects: what they play, when they stay silent, and how files set them up.

#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resource_store.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_components.h"
#include "engine/core/engine.h"
#include "tests/engine/audio/wav_fixture.h"
#include "tests/support/log_lines.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

using test_support::TempFolder;
using test_wav::Encoding;

// Each test starts with its own temporary assets folder, an engine holding one empty scene, and a
// silent Audio whose record the tests read to see what was played.
class AudioSourceTest : public testing::Test {
protected:
    AudioSourceTest() {
        // A twentieth of a second at 22050 Hz is 1102.5 frames, which the fixture rounds to 1103.
        const std::string beep = test_wav::steady(Encoding::Signed16, 1, 22050, 0.05, 0.5f);
        folder.write("assets/sounds/ping.wav", beep);
        folder.write("assets/sounds/pong.wav", beep);
        // Four bytes are enough for the clip to exist by name but not to decode, which the broken
        // file case needs.
        folder.write("assets/sounds/crackle.wav", "RIFF");
        // Sources reach the sound service through the engine, so without this line each play would
        // end in the missing service warning.
        engine.services().provide(*audio);
    }

    /// An AudioSource on Room/Speaker, playing `clip`.
    AudioSource& speaker(std::string clip, float volume = 1.0f) {
        // The parent gives the warnings their "Room/Speaker" path and lets a test switch a source
        // off from above. Every call adds a new pair to the same scene.
        SceneObject& room = scene.createObject("Room");
        SceneObject& object = scene.createObject("Speaker", &room.transform());
        auto& source = object.addComponent<AudioSource>();
        source.setClip(std::move(clip));
        source.setVolume(volume);
        return source;
    }

    // The record grows over the whole test, so a check for an empty list inside a loop covers the
    // earlier cases too.
    const std::vector<PlayedSound>& played() const { return audio->record()->played(); }

    std::vector<std::string> warnings() { return test_support::complaints(engine.log()); }

    // Declared before the audio, whose initializer reads the folder's path; members are built in
    // declaration order.
    TempFolder folder;
    Engine engine{1, false};
    Scene& scene = engine.createEmptyScene("x");
    std::unique_ptr<Audio> audio = Audio::silent(folder.path() / "assets");
};

TEST_F(AudioSourceTest, EachPlayIsANewVoiceOfTheCurrentClipAtTheSourcesVolume) {
    AudioSource& source = speaker("ping", 0.4f);
    source.play();
    source.play();
    // The clip is read at play time, so the change affects the third play and leaves the two
    // already recorded as "ping".
    source.setClip("pong");
    source.play();
    EXPECT_EQ(source.clip(), "pong");
    EXPECT_EQ(played(), (std::vector<PlayedSound>{{"ping", 0.4f}, {"ping", 0.4f}, {"pong", 0.4f}}));
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(warnings().empty()) << warnings().front();
}

TEST_F(AudioSourceTest, ASourceThatCannotRunPlaysNothing) {
    struct Case {
        const char* label;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*switchOff)(AudioSource&);
    };
    const std::vector<Case> cases = {
        {"switched off", [](AudioSource& source) { source.setEnabled(false); }},
        {"object inactive", [](AudioSource& source) { source.object().setActive(false); }},
        {"parent inactive",
         [](AudioSource& source) { source.transform().parent()->object().setActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh source per case keeps one case's switch from silencing the next.
        AudioSource& source = speaker("ping");
        c.switchOff(source);
        source.play();
        EXPECT_TRUE(played().empty());
    }
    // Being switched off is an ordinary state, so the silence must come without a warning.
    EXPECT_TRUE(warnings().empty()) << warnings().front();
}

TEST_F(AudioSourceTest, AClipThatCannotBeHadIsWarnedAboutOnceWithTheObjectsPath) {
    struct Case {
        const char* label;
        const char* clip;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"unknown", "hum", "Room/Speaker: AudioSource.clip: no sound \"hum\" in sounds/"},
        {"unset", "", "Room/Speaker: AudioSource.clip is not set"},
        {"not a name", "../sounds/ping",
         "Room/Speaker: AudioSource.clip: \"../sounds/ping\" is not a sound name"},
        {"broken file", "crackle", "crackle.wav: not a sound file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this the warnings of earlier cases would still be counted, and the size check
        // below would fail from the second case on.
        engine.log().clear();
        AudioSource& source = speaker(c.clip);
        // Three plays against one expected warning show that a source repeats neither the message
        // nor the complaint about its file.
        source.play();
        source.play();
        source.play();
        EXPECT_TRUE(played().empty());
        // This must stop the test when the list is empty, because the next line takes its front.
        ASSERT_EQ(warnings().size(), 1u);
        // Only part of the line is compared; the broken file case, for instance, names just the
        // end of the file's path.
        EXPECT_NE(warnings().front().find(c.warning), std::string::npos) << warnings().front();
    }
}

TEST_F(AudioSourceTest, WithoutTheSoundServiceASourceWarnsOnceAndStaysSilent) {
    // The fixture still owns the Audio, so played() below keeps working; only the lookup through
    // the services fails.
    engine.services().withdraw<Audio>();
    AudioSource& source = speaker("ping");
    source.play();
    source.play();
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(warnings(),
              (std::vector<std::string>{"Room/Speaker: AudioSource: the sound service not found"}));
}

TEST_F(AudioSourceTest, FilesSetTheFieldsAndASourceMayPlayWhenItWakes) {
    // Of the three sources only the first is both enabled and set to play on waking, so a single
    // "ping" at 0.3 is expected. The third has the play flag but is disabled.
    folder.write("assets/templates/Jingle.json", R"({"object": {"name": "Jingle", "components": [
        {"type": "AudioSource", "clip": "ping", "volume": 0.3, "playOnAwake": true},
        {"type": "AudioSource", "clip": "pong"},
        {"type": "AudioSource", "clip": "pong", "playOnAwake": true, "enabled": false}]}})");
    folder.write("assets/templates/Hum.json", R"({"object": {"name": "Hum", "components": [
        {"type": "AudioSource", "clip": "hum"}]}})");
    ComponentRegistry registry;
    registerAudioComponents(registry);
    ResourceStore store(folder.path() / "assets", registry, engine.log());

    SceneObject* jingle = store.instantiateTemplate("Jingle", scene);
    ASSERT_NE(jingle, nullptr) << (store.failures().empty() ? "" : store.failures().front());
    EXPECT_EQ(played(), (std::vector<PlayedSound>{{"ping", 0.3f}}));
    // Index 1 is the second source in the file, which gives only a clip; the checks below
    // therefore pin the defaults, volume 1 and no play on waking.
    const AudioSource& quiet = *jingle->getComponents<AudioSource>()[1];
    EXPECT_EQ(quiet.clip(), "pong");
    EXPECT_EQ(quiet.volume(), 1.0f);
    EXPECT_FALSE(quiet.playOnAwake());

    // From a file, an unknown clip fails the whole template and is reported with file, object and
    // field, where the same clip set in code only warns on play.
    EXPECT_EQ(store.instantiateTemplate("Hum", scene), nullptr);
    ASSERT_EQ(store.failures().size(), 1u);
    EXPECT_NE(store.failures().front().find("Hum.json: Hum: AudioSource.clip: no sound \"hum\" in sounds/"),
              std::string::npos)
        << store.failures().front();
}

}  // namespace
}  // namespace scurry
