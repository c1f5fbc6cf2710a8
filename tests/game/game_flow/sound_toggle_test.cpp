// The start panel's sound switch: a tap silences every sound of the game, and the choice holds across a
// restart of the game until the next tap.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/game_flow/game_manager.h"
#include "game/game_flow/sound_toggle.h"
#include "session/game_session.h"
#include "tests/support/shipped_level.h"

namespace scurry::game {
namespace {

// Step for the second session below, which is run directly and not through the level's frame
// helpers.
constexpr float kFrame = 1.0f / 60.0f;

/// Taps the switch where it shows on the screen, once the start button (which carries it) is up.
void tapTheSwitch(ShippedLevel& level) {
    Scene& scene = *level.session.engine().scene();
    // The plain find() passes over a hidden switch, so this waits until it shows. The limit of 180
    // frames turns a switch that never comes into a failure instead of an endless loop.
    for (int i = 0; i < 180 && !scene.find("Sound Toggle"); ++i) {
        level.frame();
    }
    SceneObject* toggle = scene.find("Sound Toggle");
    // A fatal check leaves just this helper; the calling test goes on, and its check for muting
    // then fails as well.
    ASSERT_NE(toggle, nullptr) << "the switch shows with the start button";
    const Vec2 at(toggle->transform().position());
    // Press and release arrive in one frame, as in a very quick tap.
    level.frame([at](Input& input) {
        input.pressPointer(at);
        input.releasePointer(at);
    });
}

// Finds the switch even while it is hidden. A missing link gives "(no label)", so a comparison
// fails with readable text instead of a crash.
std::string switchSays(GameSession& session) {
    SceneObject* toggle = session.engine().scene()->find("Sound Toggle", true);
    Transform* label = toggle ? toggle->transform().findChild("Label") : nullptr;
    Text* text = label ? label->object().getComponent<Text>() : nullptr;
    return text ? text->text() : "(no label)";
}

TEST(SoundToggleTest, ATapSilencesEverySoundAndTheChoiceHoldsAcrossARestart) {
    ShippedLevel level;
    ASSERT_NE(level.globals().gameManager.get(), nullptr);
    // Shows first that updateGold() is heard with the sound on; otherwise the unchanged count
    // later would prove nothing.
    const std::size_t before = level.session.audio().playedCount();
    level.globals().gameManager->updateGold();
    EXPECT_EQ(level.session.audio().playedCount(), before + 1) << "the coin is heard";

    tapTheSwitch(level);
    EXPECT_FALSE(level.globals().isGameActive) << "the switch's tap does not start play";
    EXPECT_TRUE(level.session.audio().muted());
    level.frame();
    EXPECT_EQ(switchSays(level.session), "Sound: off");
    const std::size_t silent = level.session.audio().playedCount();
    level.globals().gameManager->updateGold();
    level.globals().gameManager->StartButton();
    level.globals().gameManager->Notify_WinObservers();
    // Leaves time for sounds that would start some while after the calls.
    level.framesFor(4.5f);
    EXPECT_EQ(level.session.audio().playedCount(), silent) << "nothing plays, whatever asks";

    // Uses the first session's data folder while that session is still alive, so the choice must
    // have been stored by now and not at shutdown.
    GameSession again(SessionOptions{SCURRY_SOURCE_DIR "/assets", level.data.path(), 1, false, {}});
    ASSERT_TRUE(again.start("Game"));
    again.runFrames(2, kFrame);
    EXPECT_TRUE(again.audio().muted()) << "kept across the restart";
    EXPECT_EQ(switchSays(again), "Sound: off");
    // Calls the operation directly: the way back to sound is tested here without a tap.
    again.engine().scene()->find("Canvas")->getComponent<SoundToggle>()->Toggle();
    again.runFrames(1, kFrame);
    EXPECT_FALSE(again.audio().muted());
    EXPECT_EQ(switchSays(again), "Sound: on");
}

}  // namespace
}  // namespace scurry::game
