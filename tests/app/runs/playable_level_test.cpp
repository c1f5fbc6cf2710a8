// A whole level played headless by the real executable: tap start, steer with the stick, win with
// Space, tap next, and the next level loads.

#include <gtest/gtest.h>

#include <string>

#include "tests/app/runs/run_scurry.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

// On the default 540 × 960 screen: the start button appears once the start panel has slid in (about
// 1 s); the finger then goes down on the lower screen and drags 60 px up, within the stick's reach, and
// holds there for a second.
constexpr const char* kScript = R"([
    {"t": 1.5, "pointer": "tap", "element": "Start Button"},
    {"t": 2.0, "pointer": "down", "x": 270, "y": 250},
    {"t": 2.05, "pointer": "move", "x": 270, "y": 270},
    {"t": 2.1, "pointer": "move", "x": 270, "y": 290},
    {"t": 2.15, "pointer": "move", "x": 270, "y": 310},
    {"t": 3.15, "pointer": "up", "x": 270, "y": 310},
    {"t": 3.5, "key": "Space"},
    {"t": 5.6, "pointer": "tap", "element": "Next Button"}
])";

HeadlessResult playUntil(test_support::TempFolder& data, int frames) {
    const auto script = data.write("input.json", kScript);
    std::filesystem::remove(data.path() / "settings.json");
    return runScurry(data, "--frames " + std::to_string(frames) + " --input '" + script.string() +
                               "' --watch 'Hamster,Success Panel,Start Button'");
}

TEST(PlayableLevel, StartSteerUpWinWithSpaceAndTheNextButtonLoadsLevel2) {
    test_support::TempFolder data;

    // Steered: started at z = -5 facing +z, more than a unit further along after a second of stick.
    HeadlessResult steered = playUntil(data, 200);
    ASSERT_EQ(steered.exitCode, 0) << steered.output;
    const auto& mouse = steered.report["objects"]["Hamster"];
    EXPECT_EQ(steered.report["globals"]["isGameActive"], true);
    EXPECT_EQ(steered.report["objects"]["Start Button"]["active"], false) << "hidden by the tap";
    EXPECT_GT(mouse["position"][2].get<double>(), -5.0 + 1.0);
    EXPECT_NEAR(mouse["position"][0].get<double>(), 0.0, 0.05);
    const double yaw = mouse["rotation"][1].get<double>();
    EXPECT_LT(std::min(yaw, 360.0 - yaw), 0.5) << "facing yaw 0";
    EXPECT_NEAR(mouse["velocity"][2].get<double>(), 0.0, 1e-6) << "let go: stopped dead";

    // Space at 3.5 s: the win is logged, but the success panel waits two seconds.
    HeadlessResult won = playUntil(data, 327);
    ASSERT_EQ(won.exitCode, 0) << won.output;
    EXPECT_TRUE(logHas(won.report, "winn"));
    EXPECT_EQ(won.report["stored_level"], 2);
    EXPECT_EQ(won.report["globals"]["isGameActive"], false);
    EXPECT_EQ(won.report["globals"]["playerControlActive"], true);
    EXPECT_EQ(won.report["objects"]["Success Panel"]["active"], false) << "not before 2 s";

    HeadlessResult shown = playUntil(data, 333);
    EXPECT_EQ(shown.report["objects"]["Success Panel"]["active"], true) << "2 s after the win";

    // The next button reloads the scene, which now plays the stored level.
    HeadlessResult next = playUntil(data, 360);
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_FALSE(logHas(next.report, "no active canvas element")) << next.report["log"].dump(1);
    EXPECT_EQ(next.report["level"], "Level2");
    EXPECT_EQ(next.report["stored_level"], 2);
    EXPECT_EQ(next.report["analytics"]["start_requests"], 2);
    EXPECT_EQ(next.report["globals"]["isGameActive"], false);
}

}  // namespace
}  // namespace scurry
