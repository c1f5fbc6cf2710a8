// Files a hostile level author or a damaged disk could hand the real executable: each ends the run
// with a clear message and the exit code of its kind, or is recovered from as the data folder's rules
// say, never with a crash or a hang, and the report is always whole JSON.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/app/runs/run_scurry.h"
#include "tests/support/file_text.h"
#include "tests/support/nested_json.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

namespace fs = std::filesystem;

/// A data folder, a copy of the shipped assets and a scratch folder for one run.
struct Folders {
    test_support::TempFolder data;
    test_support::TempFolder assets;
    test_support::TempFolder scratch;

    Folders() { fs::copy(SCURRY_SOURCE_DIR "/assets", assets.path(), fs::copy_options::recursive); }
};

/// A level that places the template `name`, which may itself be made to include something.
std::string levelPlacing(const std::string& name) {
    return R"({"object": {"name": "Level1", "children": [{"name": "Placed", "components": [
        {"type": "TemplateInstance", "template": ")" +
           name + R"("}]}]}})";
}

struct Case {
    const char* name;
    /// Puts the bad file in place; returns extra arguments for the run.
    std::function<std::string(Folders&)> make;
    int exitCode;
    /// What standard error must say.
    std::string says;
    /// Whether the run gets far enough to write a report.
    bool reports = true;
};

TEST(HostileFiles, EachIsRefusedOrRecoveredWithAClearMessageAndNeverCrashesOrHangs) {
    const Case cases[] = {
        // A damaged settings file is read as empty and kept aside: the game plays on.
        {"settings with a number too large for a double",
         [](Folders& f) {
             f.data.write("settings.json", R"({"x": 1e400})");
             return "";
         },
         0, "number overflow parsing '1e400'"},
        {"settings that are a FIFO",
         [](Folders& f) {
             ::mkfifo((f.data.path() / "settings.json").c_str(), 0600);
             return "";
         },
         0, "it is not a regular file"},
        {"settings that lead to /dev/zero",
         [](Folders& f) {
             fs::create_symlink("/dev/zero", f.data.path() / "settings.json");
             return "";
         },
         0, "it is not a regular file"},
        // A bad input script is refused before the run.
        {"a script with a time too large for a double",
         [](Folders& f) {
             return "--input '" +
                    f.scratch.write("input.json", R"([{"t": 1e400, "key": "Space"}])").string() + "'";
         },
         1, "input.json: not valid JSON at line 1, column 8: number overflow parsing '1e400'", false},
        {"a script that is /dev/zero", [](Folders&) { return "--input /dev/zero"; }, 1,
         "/dev/zero: cannot be read: it is not a regular file", false},
        {"a script that is a folder",
         [](Folders& f) { return "--input '" + f.scratch.path().string() + "'"; }, 1,
         "cannot be read: it is a folder, not a file", false},
        // A bad scene or template stops the run after the frame it was met in.
        {"a template with a number too large for a double",
         [](Folders& f) {
             f.assets.write("templates/Level1.json",
                            R"({"object": {"name": "Level1", "position": [0, 0, 1e999]}})");
             return "";
         },
         2, "Level1.json: not valid JSON at line 1, column 50: number overflow parsing '1e999'"},
        {"a scene whose key is not UTF-8",
         [](Folders& f) {
             f.assets.write("scenes/Game.json", "{\"objects\": [{\"name\": \"A\", \"\xff\": 1}]}");
             return "";
         },
         2, "last read: '\"\\xFF'"},
        {"children nested 20,000 deep",
         [](Folders& f) {
             f.assets.write("templates/Level1.json",
                            R"({"object": )" + test_support::nestedObjects("Level1", 20000) + "}");
             return "";
         },
         2, "lists and objects nest more than 64 deep"},
        {"a field holding lists 100,000 deep",
         [](Folders& f) {
             f.assets.write(
                 "templates/Level1.json",
                 R"({"object": {"name": "Level1", "components": [{"type": "Camera", "fieldOfView": )" +
                     test_support::nestedLists(100000) + "}]}}");
             return "";
         },
         2, "lists and objects nest more than 64 deep"},
        {"a template that includes itself",
         [](Folders& f) {
             f.assets.write("templates/Rug.json", R"({"object": {"name": "Rug", "children": [{"name": "Again",
                 "components": [{"type": "TemplateInstance", "template": "Rug"}]}]}})");
             f.assets.write("templates/Level1.json", levelPlacing("Rug"));
             return "";
         },
         2, "template \"Rug\" refused: it includes itself: Rug → Rug"},
        {"two templates that include each other",
         [](Folders& f) {
             f.assets.write("templates/Sofa.json", levelPlacing("Cushion"));
             f.assets.write("templates/Cushion.json", levelPlacing("Sofa"));
             f.assets.write("templates/Level1.json", levelPlacing("Sofa"));
             return "";
         },
         2, "it includes itself: Sofa → Cushion → Sofa"},
        {"a level that includes itself",
         [](Folders& f) {
             f.assets.write("templates/Level1.json", levelPlacing("Level1"));
             return "";
         },
         2, "template \"Level1\" refused: it includes itself: Level1 → Level1"},
        {"a level that holds its own loader",
         [](Folders& f) {
             f.assets.write("templates/Level1.json", R"({"object": {"name": "Level1", "children": [
                 {"name": "Loader", "components": [{"type": "LevelManager"}]}]}})");
             return "";
         },
         2, "template \"Level1\" refused: it includes itself: Level1 → Level1"},
        // A field whose cost grows with its value keeps to a range.
        {"a cone that would cast millions of rays a frame",
         [](Folders& f) {
             test_support::replaceInFile(f.assets.path() / "templates/Level1.json", "\"meshResolution\": 1,",
                                         "\"meshResolution\": 200000,");
             return "";
         },
         2,
         "Level1/Cat/View: FieldOfView.meshResolution: expected a number from 0 to 10, got the number "
         "200000"},
        {"a cone that would bisect each edge a billion times",
         [](Folders& f) {
             test_support::replaceInFile(f.assets.path() / "templates/Level1.json",
                                         "\"edgeResolveIterations\": 6,",
                                         "\"edgeResolveIterations\": 1000000000,");
             return "";
         },
         2, "FieldOfView.edgeResolveIterations: expected a number from 0 to 20"},
        // A level without a route cannot be played to its finish.
        {"a level whose route has no targets",
         [](Folders& f) {
             test_support::replaceInFile(
                 f.assets.path() / "templates/Level1.json",
                 R"("Targets": ["Level1/Route/Target 1", "Level1/Route/Target 2", "Level1/Route/Target 3", "Level1/Route/Target 4"])",
                 R"("Targets": [])");
             return "";
         },
         2, "templates/Level1.json: Level1/Route: Direction.Targets: expected at least one entry, got []"},
        // Only plain references may name the scene's objects: a button's operation stays in its own file.
        {"a button whose operation names an object of the scene",
         [](Folders& f) {
             test_support::replaceInFile(
                 f.assets.path() / "scenes/Game.json",
                 R"("onClick": {"object": "Game Manager", "component": "GameManager", "operation": "StartButton"})",
                 R"("onClick": {"scene": "Game Manager", "component": "GameManager", "operation": "StartButton"})");
             return "";
         },
         2, "Button.onClick: expected {\"object\": path, \"component\": type}"},
        // Names from the command line that are not UTF-8 still make a whole report.
        {"an object to watch whose name is not UTF-8",
         [](Folders&) { return "--watch \"$(printf '\\377')\""; }, 0, ""},
        {"an assets folder whose name is not UTF-8",
         [](Folders&) { return "--assets \"/tmp/x$(printf '\\377')\""; }, 2,
         "/tmp/x\\xFF/scenes/Game.json: cannot be read: no such file"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Folders folders;
        std::string arguments = test.make(folders);
        if (arguments.find("--assets") == std::string::npos) {
            arguments += " --assets '" + folders.assets.path().string() + "'";
        }
        const std::string report = (folders.scratch.path() / "report.json").string();
        // A minute is far more than any of these runs takes.
        const HeadlessResult run =
            runScurryAs(folders.scratch, "SCURRY_DATA_DIR='" + folders.data.path().string() + "' timeout 60",
                        "--headless --frames 30 --report '" + report + "' " + arguments, report);
        EXPECT_EQ(run.exitCode, test.exitCode) << run.output;
        EXPECT_NE(run.output.find(test.says), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("terminate called"), std::string::npos) << run.output;
        if (test.reports) {
            ASSERT_TRUE(run.report.is_object()) << "no whole report: " << run.output;
            EXPECT_EQ(run.report["exit_code"], test.exitCode);
        }
    }
}

// A win whose level cannot be saved is not reported as stored, and the run says the save failed.
TEST(HostileFiles, ProgressThatCannotBeSavedIsNotReportedAsStored) {
    test_support::TempFolder data;
    // A folder with something in it where settings.json should be: no write can replace it.
    data.write("settings.json/keep", "not ours to remove");
    const auto script = data.write("input.json", R"([{"t": 1.5, "pointer": "tap", "element": "Start Button"},
                                                     {"t": 2.0, "key": "Space"}])");
    const HeadlessResult run = runScurry(data, "--frames 150 --input '" + script.string() + "'");
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_TRUE(logHas(run.report, "winn")) << run.report["log"].dump(1);
    EXPECT_TRUE(logHas(run.report, "error: settings: could not save"));
    EXPECT_EQ(run.report["stored_level"], 0);
    EXPECT_EQ(run.report["exit_code"], 3);
    EXPECT_NE(run.output.find("the game's progress could not be saved"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(data.path() / "settings.json/keep"));
}

}  // namespace
}  // namespace scurry
