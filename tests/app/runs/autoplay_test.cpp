// `scurry --autoplay [win|lose]`: the bot taps start and steers with the on-screen stick alone, to the
// finish of each shipped level or into its cat.

#include <gtest/gtest.h>

#include <string>

#include "tests/app/runs/run_scurry.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

/// Two minutes of play at 60 frames a second: every level is meant to be won well inside that.
constexpr int kWinFrames = 7200;
/// 40 s: the bot finds a cat in each level within 13 s, and the fail card follows 2 s later.
constexpr int kLoseFrames = 2400;

HeadlessResult autoplay(const std::string& level, const std::string& goal) {
    test_support::TempFolder data;
    const int frames = goal == "lose" ? kLoseFrames : kWinFrames;
    return runScurry(data, "--level " + level + " --autoplay " + goal + " --frames " +
                               std::to_string(frames) + " --watch 'Success Panel,Fail Panel'");
}

/// Each shipped level, one test per level and goal so that they run side by side.
class AutoplayLevel : public ::testing::TestWithParam<const char*> {};

TEST_P(AutoplayLevel, WinsAlongTheRouteAndTheLevelAdvances) {
    const std::string level = GetParam();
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

TEST_P(AutoplayLevel, LoseWalksIntoACat) {
    const HeadlessResult run = autoplay(GetParam(), "lose");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GT(frameOf(run.report, "lose"), 0);
    EXPECT_EQ(frameOf(run.report, "winn"), -1);
    EXPECT_EQ(run.report["objects"]["Fail Panel"]["active"], true);
    EXPECT_EQ(run.report["objects"]["Success Panel"]["active"], false);
    EXPECT_EQ(run.report["stored_level"], 0) << "a loss stores nothing";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutoplayLevel,
                         ::testing::Values("Level1", "Level2", "Level3", "Level4", "Level5"),
                         [](const ::testing::TestParamInfo<const char*>& level) {
                             return std::string(level.param);
                         });

TEST(Autoplay, AGoalOtherThanWinOrLoseAndAScriptBesideItAreRefused) {
    const std::string script = SCURRY_SOURCE_DIR "/tests/app/runs/scripts/level1_win.json";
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
