// The shipped level scene, played headless by the real executable.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/runs/run_scurry.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

TEST(HeadlessRun, AnEmptyDataFolderPlaysLevel1AndAStoredLevel2PlaysLevel2) {
    test_support::TempFolder data;
    HeadlessResult first = runScurry(data, "--frames 120");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.report["frames"], 120);
    EXPECT_NEAR(first.report["time"].get<double>(), 2.0, 1e-4);
    EXPECT_EQ(first.report["level"], "Level1");
    EXPECT_EQ(first.report["stored_level"], 0);
    EXPECT_EQ(first.report["analytics"]["start_requests"], 1);
    EXPECT_EQ(first.report["globals"]["LevelCount"], 5);
    EXPECT_EQ(first.report["globals"]["currentLevelIndex"], 1);
    EXPECT_EQ(first.report["globals"]["startActive"], false);
    EXPECT_TRUE(first.report["log"].is_array());
    EXPECT_NE(first.report["log"].dump().find("analytics: start request"), std::string::npos);
    EXPECT_EQ(first.report["attribution"]["started"], true);

    data.write("settings.json", R"({"level": 2})");
    HeadlessResult second = runScurry(data, "--frames 10 --seed 5 --fps 30");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.report["level"], "Level2");
    EXPECT_EQ(second.report["stored_level"], 2);
    EXPECT_NEAR(second.report["time"].get<double>(), 10 / 30.0, 1e-4);
}

TEST(HeadlessRun, AStoredLevelTheGameDoesNotHavePlaysLevel1WithOneWarning) {
    test_support::TempFolder data;
    data.write("settings.json", R"({"level": 7})");
    HeadlessResult run = runScurry(data, "--frames 10");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["level"], "Level1");
    EXPECT_EQ(run.report["stored_level"], 7) << "left for the next win to replace";
    EXPECT_EQ(run.report["globals"]["currentLevelIndex"], 1);
    EXPECT_EQ(run.report["analytics"]["start_requests"], 1);
    std::vector<std::string> warnings;
    for (const auto& entry : run.report["log"]) {
        if (entry.get<std::string>().rfind("warning: ", 0) == 0) {
            warnings.push_back(entry.get<std::string>());
        }
    }
    ASSERT_EQ(warnings.size(), 1u) << run.report["log"].dump(1);
    EXPECT_NE(warnings[0].find("no level 7 (LevelCount is 5): level 1 is played instead"), std::string::npos)
        << warnings[0];
}

/// The report as the executable prints it on standard output.
std::string printedReport(const test_support::TempFolder& data, const std::string& arguments) {
    const std::string command = "SCURRY_DATA_DIR='" + data.path().string() +
                                "' '" SCURRY_EXECUTABLE "' --headless " + arguments + " 2>/dev/null";
    std::string printed;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            printed.append(buffer, got);
        }
        ::pclose(pipe);
    }
    return printed;
}

/// The shipped assets, with Level1 cut down to a 4 m square pen around the cat, quickened, so that it
/// meets a wall head on, and draws which way to turn, every second or so; the mouse waits outside.
void copyAssetsWithACatPen(const test_support::TempFolder& assets) {
    std::filesystem::copy(SCURRY_SOURCE_DIR "/assets", assets.path(),
                          std::filesystem::copy_options::recursive);
    std::ifstream in(assets.path() / "templates/Level1.json");
    nlohmann::json level = nlohmann::json::parse(in);
    constexpr double kX = 1.3;  // the cat's start
    constexpr double kZ = 4.0;
    constexpr double kHalf = 2.0;
    const std::pair<const char*, std::array<double, 2>> walls[] = {
        {"Wall South", {kX, kZ - kHalf}},
        {"Wall North", {kX, kZ + kHalf}},
        {"Wall West", {kX - kHalf, kZ}},
        {"Wall East", {kX + kHalf, kZ}},
    };
    nlohmann::json kept = nlohmann::json::array();
    for (nlohmann::json& child : level["object"]["children"]) {
        const std::string name = child["name"];
        for (const auto& [wall, at] : walls) {
            if (name == wall) {
                child["position"] = {at[0], 0.6, at[1]};
                child["scale"] = {2 * kHalf + 0.2, 1.2, 0.2};
                kept.push_back(child);
            }
        }
        if (name == "Cat") {
            for (nlohmann::json& component : child["components"]) {
                if (component["type"] == "CatControl") {
                    component["walkSpeed"] = 3.2;
                    component["rotSpeed"] = 3.0;
                }
            }
        }
        if (name == "Floor" || name == "Hamster" || name == "Stick" || name == "Cat" || name == "Confetti") {
            kept.push_back(child);
        }
    }
    level["object"]["children"] = std::move(kept);
    std::ofstream(assets.path() / "templates/Level1.json", std::ios::trunc) << level.dump();
}

// The cat's turns at walls are the level's one use of the random source: the same seed and script give
// the same bytes, another seed another patrol. Ten seconds in the pen hold about nine draws.
TEST(HeadlessRun, TheMouseStandsOnTheFloorTheSameWayEveryRun) {
    test_support::TempFolder data;
    test_support::TempFolder assets;
    copyAssetsWithACatPen(assets);
    const auto script =
        data.write("input.json", R"([{"t": 1.5, "pointer": "tap", "element": "Start Button"}])");
    const std::string arguments = "--frames 600 --assets '" + assets.path().string() + "' --input '" +
                                  script.string() + "' --watch Hamster,Cat,Nobody --trace Hamster,Cat";
    const std::string first = printedReport(data, arguments + " --seed 5");
    const std::string second = printedReport(data, arguments + " --seed 5");
    EXPECT_EQ(first, second);

    const auto report = nlohmann::json::parse(first, nullptr, false);
    ASSERT_TRUE(report.is_object()) << first;
    EXPECT_EQ(report["globals"]["isGameActive"], true) << "started, and nobody caught";
    const auto& hamster = report["objects"]["Hamster"];
    EXPECT_NEAR(hamster["position"][1].get<double>(), 0.0, 0.01) << "resting on the floor, whose top is at 0";
    EXPECT_NEAR(hamster["position"][2].get<double>(), -5.0, 0.01);
    EXPECT_EQ(hamster["rotation"], nlohmann::json::array({0.0, 0.0, 0.0}));
    EXPECT_NEAR(hamster["velocity"][1].get<double>(), 0.0, 0.01);
    EXPECT_TRUE(report["objects"]["Nobody"].is_null());

    // Once a second: it starts on the floor and neither sinks nor bounces.
    const auto& trace = report["trace"]["Hamster"];
    ASSERT_EQ(trace.size(), 11u);
    for (std::size_t t = 0; t < trace.size(); ++t) {
        if (t > 0) {
            EXPECT_NEAR(trace[t][0].get<double>(), double(t), 1e-4);
        }
        EXPECT_NEAR(trace[t][2].get<double>(), 0.0, 0.015);
    }

    // Where the cat has got to hangs on the seed.
    const auto& cat = report["trace"]["Cat"];
    ASSERT_EQ(cat.size(), 11u);
    double walked = 0.0;
    for (std::size_t t = 1; t < cat.size(); ++t) {
        walked += std::hypot(cat[t][1].get<double>() - cat[t - 1][1].get<double>(),
                             cat[t][3].get<double>() - cat[t - 1][3].get<double>());
    }
    EXPECT_GT(walked, 5.0) << "the cat walks its pen";
    const auto reseeded = nlohmann::json::parse(printedReport(data, arguments + " --seed 6"), nullptr, false);
    ASSERT_TRUE(reseeded.is_object());
    EXPECT_EQ(reseeded["seed"], 6);
    EXPECT_EQ(reseeded["trace"]["Hamster"], trace) << "the mouse draws nothing";
    EXPECT_NE(reseeded["trace"]["Cat"], cat) << "another seed, another patrol";
}

TEST(HeadlessRun, ScriptsTapCanvasElementsByNameAndWatchedObjectsSayWhetherTheyAreActive) {
    test_support::TempFolder data;
    // The result panels are hidden before the first frame; the gold counter is always shown.
    const auto script = data.write("input.json", R"([
        {"t": 0, "pointer": "tap", "element": "Gold"},
        {"t": 0.1, "pointer": "tap", "element": "Fail Panel"},
        {"t": 0.2, "pointer": "tap", "element": "Nobody"}
    ])");
    HeadlessResult run = runScurry(data, "--frames 30 --input '" + script.string() +
                                             "' --watch 'Canvas,Fail Panel,Start Button,Nobody'");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::vector<std::string> skipped;
    for (const auto& line : run.report["log"]) {
        if (line.get<std::string>().find("no active canvas element") != std::string::npos) {
            skipped.push_back(line);
        }
    }
    const std::string file = script.string();
    EXPECT_EQ(skipped, (std::vector<std::string>{
                           "warning: " + file + ": event 1: no active canvas element \"Fail Panel\"",
                           "warning: " + file + ": event 2: no active canvas element \"Nobody\""}));

    const auto& objects = run.report["objects"];
    EXPECT_EQ(objects["Canvas"]["active"], true);
    EXPECT_EQ(objects["Fail Panel"]["active"], false);
    EXPECT_TRUE(objects["Start Button"]["active"].is_boolean()) << objects.dump();
    EXPECT_EQ(objects["Fail Panel"]["position"].size(), 3u) << "hidden objects are still found";
    EXPECT_TRUE(objects["Nobody"].is_null());
}

/// Gives the first object called `name` in the scene `objects` (or below them) the turn `rotation`.
bool turnObject(nlohmann::json& objects, const std::string& name, const nlohmann::json& rotation) {
    for (nlohmann::json& object : objects) {
        if (object.value("name", "") == name) {
            object["rotation"] = rotation;
            return true;
        }
        if (object.contains("children") && turnObject(object["children"], name, rotation)) {
            return true;
        }
    }
    return false;
}

// Canvas elements are read as their layout places them, and objects are counted by whole names. The
// shipped scene, on a square screen, with the gold counter turned to 270° and its coin a further -45°.
TEST(HeadlessRun, WatchedCanvasElementsGiveTheirRectangleAndTurnAndCountsTakeWholeNames) {
    test_support::TempFolder data;
    test_support::TempFolder assets;
    std::filesystem::copy(SCURRY_SOURCE_DIR "/assets", assets.path(),
                          std::filesystem::copy_options::recursive);
    std::ifstream in(assets.path() / "scenes/Game.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    ASSERT_TRUE(turnObject(scene["objects"], "Gold", {0, 0, 270}));
    ASSERT_TRUE(turnObject(scene["objects"], "Gold Icon", {0, 0, -45}));
    std::ofstream(assets.path() / "scenes/Game.json", std::ios::trunc) << scene.dump();

    HeadlessResult run = runScurry(
        data, "--frames 30 --size 1080x1080 --assets '" + assets.path().string() +
                  "' --watch 'Gold,Gold Text,Gold Icon,Start Button,Hamster' --count Title --count 'Board 1'"
                  " --count 'Hamster,Cat' --count Nobody");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& objects = run.report["objects"];
    const auto near = [](const nlohmann::json& value, std::initializer_list<double> expected) {
        if (value.size() != expected.size()) {
            return false;
        }
        std::size_t i = 0;
        for (double e : expected) {
            if (std::abs(value[i++].get<double>() - e) > 1e-3) {
                return false;
            }
        }
        return true;
    };
    // The counter hangs 40 and 60 units in from the canvas's top right corner, 330 × 130; its text
    // stretches over it less 150 units of width, 60 units right of its centre.
    EXPECT_TRUE(near(objects["Gold"]["anchored_position"], {-40, -60})) << objects["Gold"];
    EXPECT_TRUE(near(objects["Gold"]["size"], {330, 130})) << objects["Gold"];
    EXPECT_TRUE(near(objects["Gold Text"]["anchored_position"], {60, 0})) << objects["Gold Text"];
    EXPECT_TRUE(near(objects["Gold Text"]["size"], {180, 130})) << objects["Gold Text"];
    EXPECT_EQ(objects["Gold Text"]["rotation_z"], 0.0);
    // The hidden start button covers the canvas: 1080 × 1920 units fitted to the square at 0.75 px a
    // unit (the geometric mean of 1080/1080 and 1080/1920) is 1440 units a side.
    EXPECT_EQ(objects["Start Button"]["active"], false);
    EXPECT_TRUE(near(objects["Start Button"]["size"], {1440, 1440})) << objects["Start Button"];
    // Each element's own turn, in (-180, 180]; the coin's turn on the screen is the sum, 225°.
    EXPECT_NEAR(objects["Gold"]["rotation_z"].get<double>(), -90.0, 1e-3);
    EXPECT_NEAR(objects["Gold Icon"]["rotation_z"].get<double>(), -45.0, 1e-3);
    EXPECT_NEAR(objects["Gold Icon"]["rotation"][2].get<double>(), 225.0, 1e-3);
    // An object that is no canvas element keeps its entry as it was.
    std::vector<std::string> keys;
    for (const auto& [key, value] : objects["Hamster"].items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"active", "position", "rotation", "velocity"}));

    // Titles of the start panel and of both result cards, hidden or not; Level1's first floor board;
    // a name with a comma is one name, which nothing has.
    EXPECT_EQ(run.report["counts"],
              (nlohmann::json{{"Title", 3}, {"Board 1", 1}, {"Hamster,Cat", 0}, {"Nobody", 0}}));
}

TEST(HeadlessRun, ALevelTemplateWithAnUnknownFieldStopsTheRunWithAClearMessage) {
    test_support::TempFolder data;
    test_support::TempFolder assets;
    std::filesystem::copy(SCURRY_SOURCE_DIR "/assets", assets.path(),
                          std::filesystem::copy_options::recursive);
    assets.write("templates/Level1.json", R"({"object": {"name": "Level1", "children": [
        {"name": "Hamster", "components": [{"type": "PlayerController", "moveSpeedd": 2}]}]}})");

    HeadlessResult run = runScurry(data, "--frames 60 --assets '" + assets.path().string() + "'");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("Level1.json: Level1/Hamster: PlayerController.moveSpeedd: unknown field"),
              std::string::npos)
        << run.output;
    ASSERT_TRUE(run.report.is_object()) << "the report is still written";
    EXPECT_EQ(run.report["level"], nullptr);
    EXPECT_EQ(run.report["analytics"]["start_requests"], 0);
    EXPECT_EQ(run.report["failures"].size(), 1u);
}

TEST(HeadlessRun, ABrokenSceneOrBadArgumentsEndTheRunWithoutACrash) {
    test_support::TempFolder data;
    test_support::TempFolder assets;
    assets.write("scenes/Game.json", "{\"objects\": [ {\"name\": \"Game Manager\",, } ]}");
    HeadlessResult broken = runScurry(data, "--frames 5 --assets '" + assets.path().string() + "'");
    EXPECT_EQ(broken.exitCode, 2) << broken.output;
    EXPECT_NE(broken.output.find("Game.json: not valid JSON at line 1"), std::string::npos) << broken.output;

    HeadlessResult nothing =
        runScurry(data, "--frames 5 --assets '" + (assets.path() / "missing").string() + "'");
    EXPECT_EQ(nothing.exitCode, 2) << nothing.output;

    HeadlessResult badFlag = runScurry(data, "--frames many");
    EXPECT_EQ(badFlag.exitCode, 1) << badFlag.output;
    EXPECT_NE(badFlag.output.find("--frames"), std::string::npos);

    // A name to count, missing or empty, is one line before the usage.
    for (const auto& [arguments, says] :
         {std::pair<const char*, const char*>{"--count", "--count needs a value"},
          {"--count ''", "--count takes an object name"}}) {
        SCOPED_TRACE(arguments);
        const HeadlessResult bad = runScurryAs(data, "SCURRY_DATA_DIR='" + data.path().string() + "'",
                                               std::string("--headless ") + arguments);
        EXPECT_EQ(bad.exitCode, 1) << bad.output;
        EXPECT_EQ(bad.output.substr(0, bad.output.find("\n\n")), std::string("scurry: ") + says)
            << bad.output;
    }
}

/// The width and height a PNG file says it has, or zeros.
std::pair<int, int> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') {
        return {0, 0};
    }
    auto number = [&header](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {number(16), number(20)};
}

TEST(ScreenshotRun, DrawsLevel1OffScreenIntoAPictureOfTheAskedSize) {
    test_support::TempFolder data;
    const auto shot = data.path() / "shot.png";
    const std::string reportFile = (data.path() / "shot.json").string();
    const HeadlessResult run = runScurryAs(
        data, "SCURRY_DATA_DIR='" + data.path().string() + "'",
        "--screenshot '" + shot.string() + "' --frames 30 --size 270x480 --report '" + reportFile + "'",
        reportFile);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(pngSize(shot), std::make_pair(270, 480));
    const nlohmann::json& report = run.report;
    EXPECT_EQ(report["level"], "Level1");
    // Objects that share a mesh share a call: far fewer calls than objects drawn. The cat's cone is two
    // meshes of its own, its fill and its outline.
    EXPECT_GE(report["draw_calls"].get<int>(), 2) << "a shadow pass and the lit pass at least";
    EXPECT_LE(report["draw_calls"].get<int>(), 21);
    EXPECT_FALSE(report.contains("objects"));
}

TEST(WindowRun, AMachineWithoutADisplaySaysSoInOneLineAndPointsAtHeadless) {
    test_support::TempFolder data;
    const std::string output = (data.path() / "output.txt").string();
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SCURRY_DATA_DIR='" +
                                data.path().string() + "' timeout 20 '" SCURRY_EXECUTABLE "' > '" + output +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 4) << "not a hang (124) nor a crash";
    std::ifstream in(output);
    std::string text(std::istreambuf_iterator<char>(in), {});
    const auto line = text.find("scurry: cannot open a window: ");
    ASSERT_NE(line, std::string::npos) << text;
    const std::string message = text.substr(line, text.find('\n', line) - line);
    EXPECT_NE(message.find("no display"), std::string::npos) << message;
    EXPECT_NE(message.find("--headless"), std::string::npos) << message;
}

TEST(WindowRun, TheRealTimeLoopPlaysTheLevelAndClosesAfterTheFramesAsked) {
    // SDL's off-screen driver, asked for by name, stands in for a display. The game's log lines reach
    // the terminal with --verbose only; without it the terminal stays quiet.
    for (const bool verbose : {true, false}) {
        SCOPED_TRACE(verbose ? "--verbose" : "at default settings");
        test_support::TempFolder data;
        const std::string output = (data.path() / "output.txt").string();
        const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SCURRY_DATA_DIR='" +
                                    data.path().string() +
                                    "' timeout 60 '" SCURRY_EXECUTABLE "' --frames 45 " +
                                    (verbose ? "--verbose" : "") + " > '" + output + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(output);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        ASSERT_TRUE(WIFEXITED(status)) << text;
        EXPECT_EQ(WEXITSTATUS(status), 0) << text;
        if (verbose) {
            EXPECT_NE(text.find("analytics: start request"), std::string::npos)
                << "the level scene loaded: " << text;
            EXPECT_EQ(text.find("error: "), std::string::npos) << text;
        } else {
            EXPECT_EQ(text, "");
        }
    }
}

TEST(HeadlessRun, TheGamesLogLinesReachTheTerminalOnlyWithVerbose) {
    // The bot walks into Level1's cat: a prop topples ("rottt"), the mouse is caught ("collision", "lose").
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "at default settings");
        test_support::TempFolder data;
        const HeadlessResult run =
            runScurry(data, std::string("--level Level1 --autoplay lose --frames 1500") +
                                (verbose ? " --verbose" : ""));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_TRUE(logHas(run.report, "lose")) << "the report keeps every line";
        if (verbose) {
            for (const char* line : {"\ncollision\n", "\nlose\n", "analytics: start request"}) {
                EXPECT_NE(run.output.find(line), std::string::npos) << line << " in " << run.output;
            }
        } else {
            EXPECT_EQ(run.output, "");
        }
    }
}

}  // namespace
}  // namespace scurry
