// Where the real executable keeps its files, and what it does with a data folder it cannot use.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/app/runs/run_scurry.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

TEST(DataFolder, AnUnusableDataFolderEndsEveryKindOfRunWithExitCode3AndOneLineSayingWhy) {
    test_support::TempFolder scratch;
    const std::filesystem::path belowAFile = scratch.unwritableFolder();
    const std::filesystem::path aFile = scratch.write("a-file", "not a folder");
    struct Case {
        const char* run;
        std::string arguments;
        std::filesystem::path folder;
        const char* why;
    };
    const Case cases[] = {
        {"headless", "--headless --frames 5", belowAFile, "cannot be made ("},
        {"headless", "--headless --frames 5", aFile, "not a folder"},
        {"screenshot", "--screenshot '" + (scratch.path() / "shot.png").string() + "' --frames 5", belowAFile,
         "cannot be made ("},
        // Without a display: a window run that got as far as its window would end with 4.
        {"window", "--frames 5", belowAFile, "cannot be made ("},
        // Set but empty, it is not taken for unset: the player's own folder is never used in its place.
        {"headless", "--headless --frames 5", "", "it is empty"},
        {"window", "--frames 5", "", "it is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.run << " run, SCURRY_DATA_DIR=" << c.folder);
        const HeadlessResult run =
            runScurryAs(scratch,
                        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SCURRY_DATA_DIR='" +
                            c.folder.string() + "'",
                        c.arguments);
        EXPECT_EQ(run.exitCode, 3) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_EQ(run.output.rfind(
                      "scurry: the data folder SCURRY_DATA_DIR=" + c.folder.string() + " is not usable: ", 0),
                  0u)
            << run.output;
        EXPECT_NE(run.output.find(c.why), std::string::npos) << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "shot.png"));
}

TEST(DataFolder, WithoutScurryDataDirTheGameKeepsItsFilesInItsOwnFolderOfTheUsersDataFolder) {
    test_support::TempFolder home;
    const std::string report = (home.path() / "report.json").string();
    const HeadlessResult run =
        runScurryAs(home, "env -u SCURRY_DATA_DIR XDG_DATA_HOME='" + (home.path() / "share").string() + "'",
                    "--headless --frames 5 --report '" + report + "'", report);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["analytics"]["start_requests"], 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(home.path() / "share" / "scurry" / "analytics.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(home.path() / "share" / "scurry" / "scurry"));
}

}  // namespace
}  // namespace scurry
