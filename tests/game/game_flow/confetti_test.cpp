// The confetti sound of a level: again every 0.68 s from the moment its object comes alive.

#include <gtest/gtest.h>

#include "session/game_session.h"
#include "tests/support/temp_folder.h"

namespace scurry::game {
namespace {

TEST(ConfettiTest, PlaysItsSoundEvery068SecondsOnceShownAndStopsWithItsObject) {
    test_support::TempFolder data;
    GameSession session(SessionOptions{SCURRY_SOURCE_DIR "/assets", data.path(), 1, false, {}});
    ASSERT_TRUE(session.start("Game"));
    constexpr float kFrame = 1.0f / 60.0f;
    session.runFrames(30, kFrame);
    const NullAudioBackend& record = *session.audio().record();
    ASSERT_EQ(record.played().size(), 0u) << "hidden until the finish shows it";

    SceneObject* effect = session.engine().scene()->find("Confetti", true);
    ASSERT_NE(effect, nullptr);
    effect->setActive(true);
    session.runFrames(90, kFrame);  // 1.5 s: plays at 0, 0.68 and 1.36 s
    ASSERT_EQ(record.played().size(), 3u);
    for (const PlayedSound& played : record.played()) {
        EXPECT_EQ(played.clip, "confetti");
    }

    effect->destroy();
    session.runFrames(60, kFrame);
    EXPECT_EQ(record.played().size(), 3u) << "the routine ends with its object";
}

}  // namespace
}  // namespace scurry::game
