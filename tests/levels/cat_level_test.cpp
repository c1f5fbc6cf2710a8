// Level1's cat, played headless by the real executable: its patrol, and a mouse steered into its sight.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/levels/run_scurry.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

// Writes the script into `data` and runs the game on it for `frames` frames. Callers reuse one
// folder for several runs, so settings.json is removed first and no run begins with one left by
// the run before; on the first run there is nothing to remove, which is no error.
HeadlessResult play(test_support::TempFolder& data, const std::string& script, int frames,
                    const std::string& extra = "") {
    const auto file = data.write("input.json", script);
    std::filesystem::remove(data.path() / "settings.json");
    return runScurry(data,
                     "--frames " + std::to_string(frames) + " --input '" + file.string() + "' " + extra);
}

TEST(CatLevel, WithNobodySteeringTheCatPatrolsTheRoomsForAMinute) {
    test_support::TempFolder data;
    // 3720 frames at 60 a second are 62 s; the tap at 1.5 s leaves about a minute of play.
    const HeadlessResult run =
        play(data, R"([{"t": 1.5, "pointer": "tap", "element": "Start Button"}])", 3720, "--trace Cat");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["globals"]["isGameActive"], true) << "nobody was caught";
    const auto& trace = run.report["trace"]["Cat"];
    ASSERT_GE(trace.size(), 62u);
    double ground = 0.0;
    // Each trace row holds a time followed by x, y and z.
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
    // Adds up the straight lines between samples on the floor plane, so a curved path counts for
    // less than was walked; a cat that stays put fails here.
    EXPECT_GT(ground, 10.0);
}

// The frame of the catch is not known beforehand, so it is searched for by replaying the same
// steering with different lengths. Later runs are then timed from that frame.
TEST(CatLevel, AMouseSteeredIntoTheCatsSightIsCaughtAndRestartPlaysTheSameLevel) {
    test_support::TempFolder data;
    // Up the screen and a little right: from the living room through the pet gate into the bedroom.
    const std::string steer = R"(
        {"t": 1.5, "pointer": "tap", "element": "Start Button"},
        {"t": 2.0, "pointer": "down", "x": 270, "y": 250},
        {"t": 2.05, "pointer": "move", "x": 276, "y": 280},
        {"t": 2.1, "pointer": "move", "x": 282, "y": 309},
        {"t": 4.4, "pointer": "up", "x": 282, "y": 309})";

    // The first frame by which the cat has caught the mouse.
    auto caughtBy = [&](int frames) {
        // The log covers the whole run, so once a run is long enough to hold the catch, every
        // longer one holds it too. The bisection depends on this and on replays being identical.
        return logHas(play(data, "[" + steer + "]", frames).report, "cat winn");
    };
    // Throughout the search `before` is too short for the catch and `after` is long enough; the
    // two assertions establish that. The gap of 1050 frames halves to 1 in at most 11 replays,
    // starting at frame 675.
    int before = 150;
    int after = 1200;
    ASSERT_FALSE(caughtBy(before));
    ASSERT_TRUE(caughtBy(after)) << "the cat catches the mouse";
    while (after - before > 1) {
        const int middle = (before + after) / 2;
        (caughtBy(middle) ? after : before) = middle;
    }
    const int catchFrame = after;

    // Two seconds are 120 frames, so runs ending 118 and 122 frames after the catch bracket the
    // panel's appearance with two frames to spare on each side.
    const HeadlessResult waiting = play(data, "[" + steer + "]", catchFrame + 118, "--watch 'Fail Panel'");
    EXPECT_EQ(waiting.report["objects"]["Fail Panel"]["active"], false) << "not before 2 s";
    EXPECT_EQ(waiting.report["globals"]["isGameActive"], false);
    EXPECT_EQ(waiting.report["globals"]["playerControlActive"], false);
    const HeadlessResult shown = play(data, "[" + steer + "]", catchFrame + 122, "--watch 'Fail Panel'");
    EXPECT_EQ(shown.report["objects"]["Fail Panel"]["active"], true) << "2 s after the catch";
    EXPECT_EQ(shown.report["stored_level"], 0) << "a loss stores nothing";
    EXPECT_FALSE(logHas(shown.report, "cat losee"));

    // Script times are in seconds: a catch at frame 300 puts the tap at 450 / 60 = 7.5 s. That is
    // 30 frames after the panel is due, and the run goes on for 50 more.
    const double restartAt = (catchFrame + 150) / 60.0;
    const HeadlessResult restarted = play(data,
                                          "[" + steer + R"(, {"t": )" + std::to_string(restartAt) +
                                              R"(, "pointer": "tap", "element": "Restart Button"}])",
                                          catchFrame + 200);
    ASSERT_EQ(restarted.exitCode, 0) << restarted.output;
    EXPECT_EQ(restarted.report["level"], "Level1");
    EXPECT_EQ(restarted.report["analytics"]["start_requests"], 2) << "the scene was loaded again";
    EXPECT_EQ(restarted.report["stored_level"], 0);
}

}  // namespace
}  // namespace scurry
