// The confetti sound of a level: once, as its object comes alive with the finish's effect.

#include <gtest/gtest.h>

#include "session/game_session.h"
#include "tests/support/temp_folder.h"

namespace scurry::game {
namespace {

// Runs a whole session on the "Game" level and reads the audio backend's record of played clips
// before the effect is shown, one frame after, and 30 seconds later.
TEST(ConfettiTest, PlaysItsSoundOnceWhenShownAndNotAgainWhileItStays) {
    // Declared before the session, so the folder outlives it.
    test_support::TempFolder data;
    GameSession session(SessionOptions{SCURRY_SOURCE_DIR "/assets", data.path(), 1, false, {}});
    ASSERT_TRUE(session.start("Game"));
    constexpr float kFrame = 1.0f / 60.0f;
    session.runFrames(30, kFrame);
    const NullAudioBackend& record = *session.audio().record();
    ASSERT_EQ(record.played().size(), 0u) << "hidden until the finish shows it";

    // The second argument makes the search include inactive objects; the effect is still hidden
    // here.
    SceneObject* effect = session.engine().scene()->find("Confetti", true);
    ASSERT_NE(effect, nullptr);
    effect->setActive(true);
    session.runFrames(1, kFrame);
    ASSERT_EQ(record.played().size(), 1u) << "at once";
    EXPECT_EQ(record.played().front().clip, "confetti");
    session.runFrames(30 * 60, kFrame);
    EXPECT_EQ(record.played().size(), 1u) << "not again over the next 30 s while the effect stays up";
}

}  // namespace
}  // namespace scurry::game
