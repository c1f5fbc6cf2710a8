// `scurry --autoplay [win|lose]`: the bot taps start and steers with the on-screen stick alone, to the
// finish of each shipped level or into its cat.

#include <gtest/gtest.h>

#include <string>

#include "tests/levels/run_scurry.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

/// A minute of play at 60 frames a second: a scripted player wins these levels in under 30 s.
constexpr int kFrames = 3600;

/// The frame of the first log line that is exactly `text`, or -1.
int frameOf(const nlohmann::json& report, const std::string& text) {
    for (std::size_t i = 0; i < report["log"].size(); ++i) {
        if (report["log"][i] == text) {
            return report["log_frames"][i].get<int>();
        }
    }
    return -1;
}

HeadlessResult autoplay(const std::string& level, const std::string& goal) {
    test_support::TempFolder data;
    return runScurry(data, "--level " + level + " --autoplay " + goal + " --frames " +
                               std::to_string(kFrames) + " --watch 'Success Panel,Fail Panel'");
}

TEST(Autoplay, WinsEachLevelAlongItsRouteAndTheLevelAdvances) {
    for (const char* level : {"Level1", "Level2"}) {
        SCOPED_TRACE(level);
        const HeadlessResult run = autoplay(level, "win");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json& report = run.report;
        EXPECT_EQ(report["level"], level);
        const int routeDone = frameOf(report, "win");
        ASSERT_GT(routeDone, 0) << "the last target was not reached";
        EXPECT_GT(frameOf(report, "winn"), routeDone) << "the finish announces the win after the route";
        EXPECT_EQ(frameOf(report, "lose"), -1) << "never caught";
        EXPECT_EQ(report["objects"]["Success Panel"]["active"], true);
        EXPECT_EQ(report["objects"]["Fail Panel"]["active"], false);
        // The scratch store of a --level run starts empty; a win stores the next level.
        EXPECT_EQ(report["stored_level"], 2);
    }
}

TEST(Autoplay, LoseWalksIntoTheCatOfEachLevel) {
    for (const char* level : {"Level1", "Level2"}) {
        SCOPED_TRACE(level);
        const HeadlessResult run = autoplay(level, "lose");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_GT(frameOf(run.report, "lose"), 0);
        EXPECT_EQ(frameOf(run.report, "winn"), -1);
        EXPECT_EQ(run.report["objects"]["Fail Panel"]["active"], true);
        EXPECT_EQ(run.report["objects"]["Success Panel"]["active"], false);
        EXPECT_EQ(run.report["stored_level"], 0) << "a loss stores nothing";
    }
}

TEST(Autoplay, AGoalOtherThanWinOrLoseAndAScriptBesideItAreRefused) {
    const std::string script = SCURRY_SOURCE_DIR "/tests/levels/scripts/level1_win.json";
    for (const std::string& arguments :
         {std::string("--autoplay draw"), "--autoplay --input '" + script + "'",
          std::string("--check --autoplay")}) {
        SCOPED_TRACE(arguments);
        test_support::TempFolder data;
        const HeadlessResult run =
            runScurryAs(data, "SCURRY_DATA_DIR='" + data.path().string() + "'", arguments);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("--autoplay"), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace scurry
