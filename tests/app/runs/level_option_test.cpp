// `scurry --level NAME`: a template played in place of the stored level, with progress kept in a
// scratch store so that the player's saved level is untouched, and a name that is no template refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/app/runs/run_scurry.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

using test_support::readText;

TEST(LevelOption, ANumberedLevelIsPlayedAndWonWithoutTouchingThePlayersProgress) {
    test_support::TempFolder data;
    const std::string saved = "{\"level\": 1}";
    data.write("settings.json", saved);
    const HeadlessResult run = runScurry(data, "--level Level2 --frames 1740 --input '" SCURRY_SOURCE_DIR
                                               "/tests/app/runs/scripts/level2_win.json'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["level"], "Level2");
    EXPECT_TRUE(logHas(run.report, "winn")) << "the level plays as ever";
    EXPECT_EQ(readText(data.path() / "settings.json"), saved) << "the player's progress is untouched";
    // The level's win advances the level number as a game does, in the scratch store.
    EXPECT_EQ(run.report["stored_level"], 2);
    EXPECT_NE(readText(data.path() / "level-runs" / "settings.json").find("\"level\": 2"), std::string::npos);

    // The next run starts the scratch store afresh.
    const HeadlessResult again = runScurry(data, "--level Level2 --frames 10");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.report["stored_level"], 0);
}

TEST(LevelOption, TheSwipeYardTurnsAndRunsTheMouseAlongADragToTheRight) {
    test_support::TempFolder data;
    const std::string script = SCURRY_SOURCE_DIR "/tests/app/runs/scripts/swipe_right.json";
    const auto runFor = [&](int frames) {
        return runScurry(data, "--level 'Swipe Yard' --frames " + std::to_string(frames) + " --input '" +
                                   script + "' --watch Hamster");
    };
    const HeadlessResult early = runFor(150);
    const HeadlessResult late = runFor(210);
    ASSERT_EQ(late.exitCode, 0) << late.output;
    EXPECT_EQ(late.report["level"], "Swipe Yard");
    const auto& mouse = late.report["objects"]["Hamster"];
    EXPECT_NEAR(mouse["rotation"][1].get<double>(), 90.0, 0.01) << "facing +x";
    EXPECT_NEAR(mouse["velocity"][0].get<double>(), 3.0, 0.01) << "at its moveSpeed";
    EXPECT_NEAR(mouse["velocity"][2].get<double>(), 0.0, 0.01);
    // A second of the drag held takes it about 3 m along +x (the floor's grip takes a little).
    const double ran =
        mouse["position"][0].get<double>() - early.report["objects"]["Hamster"]["position"][0].get<double>();
    EXPECT_NEAR(ran, 3.0, 0.15);
    EXPECT_NEAR(mouse["position"][2].get<double>(),
                early.report["objects"]["Hamster"]["position"][2].get<double>(), 0.01);
}

TEST(LevelOption, ANameThatIsNoTemplateIsRefusedWithTheLevelsAndYards) {
    // Every kind of run refuses it before it opens anything: without a display, a window run that got
    // as far as its window would end with 4.
    for (const char* kind : {"--headless", "--screenshot shot.png", ""}) {
        for (const char* name : {"Nope", "../Level1", "Level"}) {
            SCOPED_TRACE(::testing::Message() << "run: '" << kind << "', level " << name);
            test_support::TempFolder data;
            const HeadlessResult run = runScurryAs(
                data,
                "cd '" + data.path().string() +
                    "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SCURRY_DATA_DIR='" +
                    data.path().string() + "'",
                std::string(kind) + " --level '" + name + "' --frames 10");
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_NE(run.output.find("names no template; the levels and yards are: Level1, Level2"),
                      std::string::npos)
                << run.output;
            EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << "one line";
            EXPECT_FALSE(std::filesystem::exists(data.path() / "level-runs")) << "nothing is made";
            EXPECT_FALSE(std::filesystem::exists(data.path() / "shot.png"));
        }
    }
}

}  // namespace
}  // namespace scurry
