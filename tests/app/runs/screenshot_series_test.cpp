// A screenshot run that saves a series of pictures (--every, --at) besides its last: which files it
// writes, under which names, and that the run and its last picture are those of a single screenshot.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/app/runs/run_scurry.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

namespace fs = std::filesystem;

// A short run of Level1 with the bot steering, on a small screen.
constexpr const char* kRun = "--frames 40 --size 135x240 --level Level1 --autoplay";

/// Runs `scurry --screenshot FOLDER/shot.png` with `options` and the run above, its data in `data`
/// and its report in `data`/report.json.
HeadlessResult screenshotRun(const test_support::TempFolder& data, const fs::path& folder,
                             const std::string& options) {
    const std::string report = (data.path() / "report.json").string();
    return runScurryAs(data, "SCURRY_DATA_DIR='" + data.path().string() + "'",
                       "--screenshot '" + (folder / "shot.png").string() + "' " + options + " " + kRun +
                           " --report '" + report + "'",
                       report);
}

/// The names of the files in `folder`.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(ScreenshotSeries, SavesTheFramesAskedByNumberBesideTheLastAndRunsAsASingleScreenshot) {
    test_support::TempFolder data;
    const fs::path single = data.path() / "single";
    fs::create_directories(single);
    const HeadlessResult alone = screenshotRun(data, single, "");
    ASSERT_EQ(alone.exitCode, 0) << alone.output;
    const std::string last = test_support::readText(single / "shot.png");
    ASSERT_FALSE(last.empty());

    const struct {
        const char* options;
        std::set<std::string> names;
    } cases[] = {
        {"--every 15", {"shot_000015.png", "shot_000030.png"}},
        {"--at 1,39", {"shot_000001.png", "shot_000039.png"}},
        // A frame both name is saved once; the last frame, in the series, is saved under both names.
        {"--every 20 --at 5,20", {"shot_000005.png", "shot_000020.png", "shot_000040.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        const fs::path folder = data.path() / "series";
        fs::remove_all(folder);
        fs::create_directories(folder);
        const HeadlessResult series = screenshotRun(data, folder, c.options);
        ASSERT_EQ(series.exitCode, 0) << series.output;
        std::set<std::string> expected = c.names;
        expected.insert("shot.png");
        EXPECT_EQ(namesIn(folder), expected);
        EXPECT_EQ(test_support::readText(folder / "shot.png"), last)
            << "the last frame as a single screenshot";
        EXPECT_EQ(series.report, alone.report) << "the same run, the same report";
        EXPECT_EQ(series.output, alone.output);
        // The frames of the series are different pictures: the level moves between them.
        std::set<std::string> pictures;
        for (const std::string& name : c.names) {
            const std::string picture = test_support::readText(folder / name);
            EXPECT_EQ(picture.substr(1, 3), "PNG") << name;
            pictures.insert(picture);
        }
        EXPECT_EQ(pictures.size(), c.names.size()) << "no two frames of the series are the same picture";
        if (c.names.contains("shot_000040.png")) {
            EXPECT_EQ(test_support::readText(folder / "shot_000040.png"), last);
        }
    }
}

TEST(ScreenshotSeries, APictureThatCannotBeWrittenEndsTheSeriesAsASingleScreenshotThatCannotBe) {
    test_support::TempFolder data;
    const fs::path nowhere = data.unwritableFolder();
    const HeadlessResult alone = screenshotRun(data, nowhere, "");
    ASSERT_EQ(alone.exitCode, 4) << alone.output;
    ASSERT_NE(alone.output.find((nowhere / "shot.png").string()), std::string::npos) << alone.output;

    const HeadlessResult series = screenshotRun(data, nowhere, "--every 10");
    EXPECT_EQ(series.exitCode, 4) << series.output;
    // One line, naming the first picture of the series; the run saves no more after it.
    std::string expected = alone.output;
    const std::string file = (nowhere / "shot.png").string();
    expected.replace(expected.find(file), file.size(), (nowhere / "shot_000010.png").string());
    EXPECT_EQ(series.output, expected);
    EXPECT_EQ(series.report, alone.report);
}

}  // namespace
}  // namespace scurry
