// The sounds of a level played by the bot, as the headless report lists them: each moment of play heard
// once each time it happens, the confetti once per win, and nothing at all with the sound switched off.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/app/runs/run_scurry.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

/// Targets before the last of Level 1's route: each is heard as it is reached, and the finish pops as
/// many cheeses, each heard too.
constexpr int kRewardedTargets = 3;
/// Level 1's standing lamps.
constexpr int kLevel1Lamps = 3;

std::map<std::string, int> heard(const nlohmann::json& report) {
    std::map<std::string, int> times;
    for (const auto& clip : report["sounds"]["clips"]) {
        times[clip.get<std::string>()] += 1;
    }
    return times;
}

int logged(const nlohmann::json& report, const std::string& line) {
    int times = 0;
    for (const auto& entry : report["log"]) {
        times += entry == line;
    }
    return times;
}

/// Level 1 played by the bot from a player's store that holds `settings`. The seeds are ones on which
/// the bot wins and loses; two minutes leave the win panel up for over a minute.
HeadlessResult botPlays(const std::string& goal, int seed, const std::string& settings = "{}") {
    test_support::TempFolder data;
    data.write("settings.json", settings);
    return runScurry(data, "--autoplay " + goal + " --seed " + std::to_string(seed) +
                               " --frames 7200 --count Cheese --count 'Smoke Puff'");
}

TEST(SoundMoments, ABotWinOfLevel1IsHeardMomentByMomentAndTheConfettiOnce) {
    const HeadlessResult run = botPlays("win", 5);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& report = run.report;
    ASSERT_EQ(report["stored_level"], 2) << "the bot won";
    std::map<std::string, int> times = heard(report);
    EXPECT_EQ(times["tap"], 1);
    EXPECT_EQ(report["counts"]["Cheese"], kRewardedTargets);
    EXPECT_EQ(times["bubble"], kRewardedTargets + report["counts"]["Cheese"].get<int>())
        << "each target before the last and each cheese";
    EXPECT_EQ(times["coin"], report["globals"]["scorePoint"].get<int>());
    // Only the mouse's break puffs smoke, two puffs a table.
    EXPECT_EQ(times["break"], report["counts"]["Smoke Puff"].get<int>() / 2);
    // Each rack that tips is heard, and each lamp once at most, however often it is knocked after.
    EXPECT_GE(times["topple"], logged(report, "rottt"));
    EXPECT_LE(times["topple"], logged(report, "rottt") + kLevel1Lamps);
    EXPECT_EQ(times["win"], 1);
    EXPECT_EQ(times["confetti"], 1) << "once, though the win panel stays up for a minute";
    EXPECT_EQ(times["caught"], 0);
    EXPECT_EQ(times["lose"], 0);
    EXPECT_EQ(report["stored_coins"], report["globals"]["scorePoint"]) << "the level's coins are banked";
}

TEST(SoundMoments, ABotLossOfLevel1IsHeardMomentByMoment) {
    const HeadlessResult run = botPlays("lose", 1);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& report = run.report;
    std::map<std::string, int> times = heard(report);
    EXPECT_EQ(times["tap"], 1);
    EXPECT_EQ(times["caught"], logged(report, "collision"));
    EXPECT_EQ(times["caught"], 1);
    EXPECT_EQ(times["lose"], 1) << "the fail card";
    EXPECT_EQ(times["coin"], report["globals"]["scorePoint"].get<int>());
    EXPECT_EQ(times["topple"], logged(report, "rottt"));
    EXPECT_EQ(times["win"], 0);
    EXPECT_EQ(times["confetti"], 0);
    EXPECT_EQ(report["stored_coins"], 0) << "a lost level keeps nothing";
}

TEST(SoundMoments, WithTheSoundSwitchedOffNothingIsHeard) {
    const HeadlessResult run = botPlays("win", 5, R"({"soundOff": 1})");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["stored_level"], 2) << "the same win";
    EXPECT_EQ(run.report["sounds"]["clips"].size(), 0u);
    EXPECT_EQ(run.report["sounds"]["played"], 0);
}

}  // namespace
}  // namespace scurry
