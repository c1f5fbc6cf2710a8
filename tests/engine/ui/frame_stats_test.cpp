// The F3 overlay: toggled by the key, and its figures averaged so they can be read.

#include <gtest/gtest.h>

#include "tests/support/canvas_fixture.h"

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
    // Frame lengths that add up exactly: 16 of 1/128 s, then 24 of 1/64 s make half a second.
    for (int i = 0; i < 16; ++i) {
        stats.recordFrame(1.0f / 128.0f, 7);
    }
    EXPECT_EQ(stats.text(), "7.8 ms  128 fps  7 draw calls") << "the frames so far, before half a second";
    for (int i = 0; i < 24; ++i) {
        stats.recordFrame(1.0f / 64.0f, 9);
    }
    EXPECT_EQ(stats.text(), "12.5 ms  80 fps  9 draw calls");
    stats.recordFrame(0.1f, 4);
    EXPECT_EQ(stats.text(), "12.5 ms  80 fps  4 draw calls") << "times hold until the next half second";
}

}  // namespace
}  // namespace scurry
