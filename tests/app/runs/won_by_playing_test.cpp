// Each shipped level won as a player wins it: a tap on the start button, then the stick alone (no test
// keys) along the route past the cat to the finish. The scripts are in tests/app/runs/scripts/.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/app/runs/run_scurry.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

struct Level {
    int number;
    const char* script;
    int storedAfter;
};

/// Frames at 60 per second that the route and the finish take, with room to spare.
constexpr int kFramesToWin = 1740;
/// Targets before the last, each of which bursts cheese with a sound; the finish makes as many cheeses.
constexpr int kRewardedTargets = 3;

HeadlessResult play(const Level& level, int frames, const std::string& extra = "") {
    test_support::TempFolder data;
    data.write("settings.json", "{\"level\": " + std::to_string(level.number) + "}");
    const std::string script = std::string(SCURRY_SOURCE_DIR "/tests/app/runs/scripts/") + level.script;
    return runScurry(data, "--frames " + std::to_string(frames) + " --input '" + script +
                               "' --watch 'Success Panel' --count 'Child Hamster' --count 'Cheese' "
                               "--count 'Smoke Puff' " +
                               extra);
}

int played(const nlohmann::json& report, const std::string& clip) {
    int count = 0;
    for (const auto& name : report["sounds"]["clips"]) {
        count += name == clip;
    }
    return count;
}

TEST(WonByPlaying, Level1sMouseBreaksTheDiningTableOnTheWay) {
    const HeadlessResult won = play(Level{1, "level1_win.json", 2}, kFramesToWin);
    ASSERT_EQ(won.exitCode, 0) << won.output;
    // The table's two puffs of smoke are made only when the mouse breaks it.
    EXPECT_EQ(won.report["counts"]["Smoke Puff"], 2);
}

TEST(WonByPlaying, TheSameSeedAndInputGiveTheSameReport) {
    const Level level{1, "level1_win.json", 2};
    const std::string traced = "--trace 'Hamster,Cat' --count Coin";
    const HeadlessResult first = play(level, kFramesToWin, traced);
    const HeadlessResult second = play(level, kFramesToWin, traced);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.report.dump(), second.report.dump());
}

TEST(WonByPlaying, EachLevelIsWonAlongItsRouteAndTheNextOneIsStored) {
    for (const Level& level : {Level{1, "level1_win.json", 2}, Level{2, "level2_win.json", 3}}) {
        SCOPED_TRACE("Level" + std::to_string(level.number));
        const HeadlessResult won = play(level, kFramesToWin);
        ASSERT_EQ(won.exitCode, 0) << won.output;
        const nlohmann::json& report = won.report;
        EXPECT_EQ(report["level"], "Level" + std::to_string(level.number));
        const int routeDone = frameOf(report, "win");
        const int announced = frameOf(report, "winn");
        ASSERT_GT(routeDone, 0) << "the last target was not reached";
        ASSERT_GT(announced, routeDone) << "the finish announces the win after the route is done";
        EXPECT_EQ(frameOf(report, "lose"), -1) << "never caught";
        EXPECT_EQ(played(report, "bubble"), 2 * kRewardedTargets) << "each rewarded target and each cheese";
        EXPECT_EQ(report["counts"]["Child Hamster"], 3);
        EXPECT_EQ(report["counts"]["Cheese"], kRewardedTargets);
        EXPECT_GT(played(report, "confetti"), 0) << "the finish effect";
        EXPECT_GE(report["globals"]["scorePoint"].get<int>(), 3) << "coins picked up on the way";
        EXPECT_EQ(played(report, "coin"), report["globals"]["scorePoint"].get<int>()) << "one sound a coin";
        EXPECT_EQ(report["stored_level"], level.storedAfter);
        EXPECT_EQ(report["globals"]["playerControlActive"], false);

        // The success panel comes 2 s (120 frames) after the announcement, not before.
        for (const int offset : {118, 122}) {
            const HeadlessResult then = play(level, announced + offset);
            EXPECT_EQ(then.report["objects"]["Success Panel"]["active"], offset > 120) << offset;
        }
    }
}

}  // namespace
}  // namespace scurry
