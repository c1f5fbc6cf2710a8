// A level in play drawn off-screen frame after frame, as a screenshot run draws it. Once its first
// frames have uploaded what it shows, drawing makes hardly a GL object or a larger buffer, so a long
// run's memory stays flat.

#include <gtest/gtest.h>

#include "engine/window/sdl/offscreen_screen.h"
#include "session/game_session.h"
#include "tests/support/temp_folder.h"
#include "tools/authoring/autoplay.h"

namespace scurry {
namespace {

// Small, so the software driver draws the frames quickly.
constexpr int kWidth = 108;
constexpr int kHeight = 192;
constexpr float kFrame = 1.0f / 60.0f;

TEST(SteadyDrawingTest, TheHeaviestLevelInPlayMakesNoGlStorageAfterItsFirstFrames) {
    test_support::TempFolder data;
    GameSession session(SessionOptions{SCURRY_SOURCE_DIR "/assets", data.path(), 1, false, "Level5"});
    session.input().setScreenSize(Vec2(kWidth, kHeight));
    AutoplayInput bot(session.engine(), AutoplayGoal::Win);
    session.inputSystem().setSource(&bot);
    std::string error;
    const auto screen = OffscreenScreen::open(session.engine(), kWidth, kHeight, error);
    ASSERT_TRUE(screen) << error;
    screen->addCanvasSource(session.canvas());
    ASSERT_TRUE(session.start("Game"));

    // The bot has pressed start and the cats walk, their cones rebuilt each frame, by frame 10.
    session.runFrames(10, kFrame);
    const long settled = screen->renderer().allocations();
    EXPECT_GT(settled, 0);
    session.runFrames(290, kFrame);
    // A picture shown for the first time, or a cone's mesh outgrowing its buffer, makes one; storage
    // made anew each frame would make hundreds.
    EXPECT_LE(screen->renderer().allocations() - settled, 8);
}

}  // namespace
}  // namespace scurry
