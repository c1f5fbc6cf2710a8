// Level1's cat, played headless by the real executable: its patrol, a mouse steered into its sight, and
// ten cats in one room.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/runs/run_scurry.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ten_cats.h"

namespace scurry {
namespace {

HeadlessResult play(test_support::TempFolder& data, const std::string& script, int frames,
                    const std::string& extra = "") {
    const auto file = data.write("input.json", script);
    std::filesystem::remove(data.path() / "settings.json");
    return runScurry(data,
                     "--frames " + std::to_string(frames) + " --input '" + file.string() + "' " + extra);
}

TEST(CatLevel, WithNobodySteeringTheCatPatrolsTheRoomsForAMinute) {
    test_support::TempFolder data;
    const HeadlessResult run =
        play(data, R"([{"t": 1.5, "pointer": "tap", "element": "Start Button"}])", 3720, "--trace Cat");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["globals"]["isGameActive"], true) << "nobody was caught";
    const auto& trace = run.report["trace"]["Cat"];
    ASSERT_GE(trace.size(), 62u);
    double ground = 0.0;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        const double x = trace[i][1].get<double>();
        const double y = trace[i][2].get<double>();
        const double z = trace[i][3].get<double>();
        // Level1's floor is 7.2 by 18 m about the origin, walled in.
        EXPECT_LT(std::abs(x), 3.4) << "at " << trace[i][0];
        EXPECT_LT(std::abs(z), 8.8) << "at " << trace[i][0];
        EXPECT_NEAR(y, 0.74, 0.05) << "standing on the floor at " << trace[i][0];
        if (i > 0) {
            ground += std::hypot(x - trace[i - 1][1].get<double>(), z - trace[i - 1][3].get<double>());
        }
    }
    EXPECT_GT(ground, 10.0);
}

// Cats that meet pass through each other for half a second with their colliders off, walking into
// walls and furniture meanwhile; each must come back on the floor, not under it.
TEST(CatLevel, TenCatsInOneRoomStayOnTheFloorForTwoMinutes) {
    test_support::TempFolder data;
    test_support::TempFolder assets;
    // Their sight cones are left out: they cost most of the run, and the mouse is in the other room.
    test_support::copyAssetsWithTenCats(assets, false);
    std::string names;
    for (int i = 1; i <= 10; ++i) {
        names += (i > 1 ? ",Cat " : "Cat ") + std::to_string(i);
    }
    const HeadlessResult run =
        play(data, R"([{"t": 1.5, "pointer": "tap", "element": "Start Button"}])", 7260,
             "--assets '" + assets.path().string() + "' --trace '" + names + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (int i = 1; i <= 10; ++i) {
        const std::string name = "Cat " + std::to_string(i);
        const auto& trace = run.report["trace"][name];
        ASSERT_GE(trace.size(), 121u) << name;
        for (const auto& point : trace) {
            // A standing cat's pivot is at 0.74 and its capsule's centre 0.52 below it. That centre stays
            // above the floor's top (0); once past the floor's middle (-0.1) the floor pushes it on down.
            EXPECT_GT(point[2].get<double>(), 0.52) << name << " at " << point[0] << " s";
        }
    }
}

/// The frame each line of the report's log that contains `text` was written in, in order.
std::vector<int> framesOf(const nlohmann::json& report, const std::string& text) {
    std::vector<int> frames;
    for (std::size_t i = 0; i < report["log"].size(); ++i) {
        if (report["log"][i].get<std::string>().find(text) != std::string::npos) {
            frames.push_back(report["log_frames"][i].get<int>());
        }
    }
    return frames;
}

TEST(CatLevel, AMouseSteeredIntoTheCatsSightIsCaughtAndRestartPlaysTheSameLevel) {
    test_support::TempFolder data;
    // Up the screen and a little right: from the living room through the pet gate and across the bedroom
    // into its far corner by the rack, where the cat's round passes.
    std::string script = R"([
        {"t": 1.5, "pointer": "tap", "element": "Start Button"},
        {"t": 2.0, "pointer": "down", "x": 270, "y": 250},
        {"t": 2.05, "pointer": "move", "x": 276, "y": 280},
        {"t": 2.1, "pointer": "move", "x": 282, "y": 309},
        {"t": 5.9, "pointer": "up", "x": 282, "y": 309})";
    // Then an impatient player taps Restart every other frame, from frame 361 on (each tap half a frame
    // before the frame's end): a tap finds the button only once the fail panel is up, and until then
    // leaves a warning in the frame it fell in.
    constexpr int kFirstTap = 361;
    constexpr int kFrames = 1260;
    for (int frame = kFirstTap; frame < kFrames - 60; frame += 2) {
        script += R"(, {"t": )" + std::to_string((frame - 0.5) / 60.0) +
                  R"(, "pointer": "tap", "element": "Restart Button"})";
    }
    const HeadlessResult run = play(data, script + "]", kFrames, "--trace Cat");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::vector<int> caught = framesOf(run.report, "cat winn");
    ASSERT_EQ(caught.size(), 1u) << "the cat catches the mouse, once";
    const int catchFrame = caught.front();
    EXPECT_GT(catchFrame, 150) << "not at once: it has to see the mouse first";
    EXPECT_EQ(framesOf(run.report, "lose"), caught) << "the mouse hears of it in the same frame";
    EXPECT_FALSE(logHas(run.report, "cat losee"));

    // The reload starts a second analytics request in the frame after the tap that found the button.
    const std::vector<int> starts = framesOf(run.report, "analytics: start request");
    ASSERT_EQ(starts.size(), 2u) << "the scene was loaded again, once";
    const int reloadFrame = starts[1];
    int lastMissed = 0;
    for (int frame : framesOf(run.report, "no active canvas element \"Restart Button\"")) {
        lastMissed = frame < reloadFrame ? frame : lastMissed;
    }
    ASSERT_GE(lastMissed, kFirstTap) << "the button was hidden while the mouse was in play";
    EXPECT_EQ(reloadFrame, lastMissed + 3) << "the next tap, two frames on, found it and reloaded";
    EXPECT_GE(lastMissed, catchFrame + 118) << "the fail panel waits 2 s";
    EXPECT_LE(lastMissed + 2, catchFrame + 122) << "and is up 2 s after the catch";

    // Once it has the mouse the game is over: the cat stands until the restart.
    int stood = 0;
    const auto& cat = run.report["trace"]["Cat"];
    for (std::size_t t = 1; t < cat.size(); ++t) {
        const double at = cat[t][0].get<double>() * 60.0;
        if (cat[t - 1][0].get<double>() * 60.0 > catchFrame + 0.5 && at < reloadFrame - 0.5) {
            ++stood;
            EXPECT_NEAR(cat[t][1].get<double>(), cat[t - 1][1].get<double>(), 1e-3) << "at " << cat[t][0];
            EXPECT_NEAR(cat[t][3].get<double>(), cat[t - 1][3].get<double>(), 1e-3) << "at " << cat[t][0];
        }
    }
    EXPECT_GE(stood, 1) << "a second of the cat's trace falls between the catch and the restart";

    EXPECT_EQ(run.report["globals"]["isGameActive"], false);
    EXPECT_EQ(run.report["globals"]["playerControlActive"], false);
    EXPECT_EQ(run.report["stored_level"], 0) << "a loss stores nothing";
    EXPECT_EQ(run.report["level"], "Level1");
    EXPECT_EQ(run.report["analytics"]["start_requests"], 2);
}

}  // namespace
}  // namespace scurry
