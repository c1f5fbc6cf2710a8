// Levels whose solids reach far from their floor, or whose floor is too large to map: the level check
// and the bot build their way-finding over the floor alone and go on, or say in one line why they
// cannot, and never abort or fill the memory.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/runs/run_scurry.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

namespace fs = std::filesystem;

TEST(FarSolids, TheCheckAndTheBotMapTheFloorAloneOrSayWhyTheyCannot) {
    struct Case {
        const char* what;
        const char* level;
        std::string from;
        std::string to;
        int checkExit;
        std::string checkLine;
        /// What the bot's run logs, if anything must be said.
        std::string botSays;
    };
    // The first three edits put something far from the floor and must change nothing: the bed
    // alone would stretch a map to over 4.6 km, past the 400 m a side may have. The last enlarges
    // the floor itself to 4,000,000 m², which in 5 cm cells would be 1.6 billion cells against the
    // 1 million that 2500 m² makes. Each `from` is literal text of the shipped template, spacing
    // included, so a reformatted template needs its case changed too.
    const Case cases[] = {
        {"the bed moved 4.6 km west", "Level2", R"("name": "Bed", "position": [-5.6, 0, 4.6])",
         R"("name": "Bed", "position": [-4622.8314089593205, 0, 4.6])", 0,
         "Level2: ok (4 targets and the finish within the mouse's reach)\n", ""},
        {"a wall 2 km off", "Level1", R"("children": [)",
         R"("children": [{"name": "Far Wall", "tag": "wall", "layer": "Obstacle", "position": [2000, 0.6, 2000],
           "scale": [7.2, 1.2, 0.2], "components": [{"type": "BoxCollider"}]}, )",
         0, "Level1: ok (4 targets and the finish within the mouse's reach)\n", ""},
        {"a cat that sees 100 km all round", "Level2",
         R"("viewRadius": 3.2, "viewAngle": 80, "drawAngle": 80)",
         R"("viewRadius": 100000, "viewAngle": 360, "drawAngle": 360)", 0,
         "Level2: ok (4 targets and the finish within the mouse's reach)\n", ""},
        {"a floor 2 km square", "Level1",
         R"("name": "Floor", "tag": "zemin", "position": [0, -0.1, 0], "scale": [7.2, 0.2, 18])",
         R"("name": "Floor", "tag": "zemin", "position": [0, -0.1, 0], "scale": [2000, 0.2, 2000])", 2,
         "Level1: no floor for the mouse: the solids to walk among span 2000 × 2000 m, more than a "
         "navigation grid "
         "holds (2500 m² in cells of 5 cm, at most 400 m along a side)\n",
         "warning: autoplay: no walk can be planned (the solids to walk among span 2000 × 2000 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempFolder data;
        const fs::path assets = data.path() / "assets";
        // A fresh copy for each case, so one edit never carries over into the next.
        fs::copy(SCURRY_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
        test_support::replaceInFile(assets / "templates" / (std::string(c.level) + ".json"), c.from, c.to);
        const std::string inAssets = "--assets '" + assets.string() + "' ";

        // The check exits with 0 for a level it can map and 2 for one it cannot, and its output
        // must be that one line and nothing more.
        const HeadlessResult check = runScurryAs(data, "SCURRY_DATA_DIR='" + data.path().string() + "'",
                                                 "--check " + inAssets + c.level);
        EXPECT_EQ(check.exitCode, c.checkExit) << check.output;
        EXPECT_EQ(check.output, c.checkLine);

        const HeadlessResult bot =
            runScurry(data, inAssets + "--level " + c.level + " --autoplay --frames 300");
        // 0 even for the floor that is too large: the bot only warns that it cannot plan a walk,
        // and the run still plays its 300 frames. The assertion comes first because the report is
        // read next.
        ASSERT_EQ(bot.exitCode, 0) << bot.output;
        EXPECT_EQ(bot.report["frames"], 300);
        // An empty botSays leaves the log unchecked; it does not demand a log without warnings.
        if (!c.botSays.empty()) {
            EXPECT_TRUE(logHas(bot.report, c.botSays)) << bot.report["log"];
        }
    }
}

}  // namespace
}  // namespace scurry
