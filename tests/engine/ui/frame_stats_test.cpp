// The F3 overlay: toggled by the key, and its figures averaged so they can be read.

#include <gtest/gtest.h>

#include "tests/engine/ui/canvas_fixture.h"

namespace scurry {
namespace {

TEST(FrameStatsTest, F3ShowsAndHidesTheOverlay) {
    test_support::CanvasFixture ui;
    ui.frame();
    EXPECT_FALSE(ui.canvas.frameStats().visible());
    ui.frame([](Input& input) { input.pressKey("F3"); });
    EXPECT_TRUE(ui.canvas.frameStats().visible());
    ui.frame();
    EXPECT_TRUE(ui.canvas.frameStats().visible());
    ui.frame([](Input& input) { input.pressKey("F3"); });
    EXPECT_FALSE(ui.canvas.frameStats().visible());
}

TEST(FrameStatsTest, TimesAreAveragedOverHalfASecondAndDrawCallsAreTheLastFrames) {
    FrameStatsOverlay stats;
    // 20 frames of 10 ms and 10 of 30 ms: half a second, 30 frames.
    for (int i = 0; i < 20; ++i) {
        stats.recordFrame(0.010f, 7);
    }
    EXPECT_EQ(stats.framesPerSecond(), 0.0f) << "nothing to show before the first half second";
    for (int i = 0; i < 10; ++i) {
        stats.recordFrame(0.030f, 9);
    }
    EXPECT_NEAR(stats.frameMilliseconds(), 500.0f / 30.0f, 0.01f);
    EXPECT_NEAR(stats.framesPerSecond(), 60.0f, 0.01f);
    EXPECT_EQ(stats.text(), "16.7 ms  60 fps  9 draw calls");
}

}  // namespace
}  // namespace scurry
