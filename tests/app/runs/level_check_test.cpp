// `scurry --check`: every shipped level and yard passes, and a level with a fault fails with a line
// that names it.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/app/runs/run_scurry.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

HeadlessResult runCheck(const test_support::TempFolder& data, const std::string& arguments) {
    return runScurryAs(data, "SCURRY_DATA_DIR='" + data.path().string() + "'", "--check " + arguments);
}

/// A 6 m room split by a wall with a gap at each end, the mouse south of it, one target at `target`
/// and, with `finish`, a finish at the north-west corner.
std::string tinyLevel(const std::string& target, bool finish) {
    std::string text = R"({"object": {"name": "Level7", "children": [
      {"name": "Floor", "position": [0, -0.1, 0], "scale": [6, 0.2, 6], "components": [{"type": "BoxCollider"}]},
      {"name": "Wall", "layer": "Obstacle", "position": [0, 0.6, 0], "scale": [4, 1.2, 0.2],
       "components": [{"type": "BoxCollider"}]},
      {"name": "Hamster", "tag": "mouse", "position": [0, 0.01, -2], "components": [
        {"type": "Rigidbody", "mass": 1, "constraints": ["FreezeRotation"]},
        {"type": "CapsuleCollider", "center": [0, 0.15, 0], "radius": 0.15, "height": 0.6, "direction": 2},
        {"type": "PlayerController"}]},
      {"name": "Route", "components": [{"type": "Direction", "Targets": ["Level7/Route/Target 1"]}], "children": [
        {"name": "Target 1", "position": TARGET,
         "components": [{"type": "BoxCollider", "isTrigger": true, "center": [0, 0.5, 0], "size": [0.9, 1, 0.9]}]}]})";
    text.replace(text.find("TARGET"), 6, target);
    if (finish) {
        text += R"(, {"name": "Finish", "position": [-2, 0, 2], "components": [
          {"type": "BoxCollider", "isTrigger": true, "size": [1.8, 1, 1.8]},
          {"type": "Finish", "directionCls": {"object": "Level7/Route", "component": "Direction"}}]})";
    }
    return text + "]}}";
}

TEST(LevelCheck, EveryShippedLevelAndYardPasses) {
    test_support::TempFolder data;
    const HeadlessResult run = runCheck(data, "");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::istringstream lines(run.output);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_NE(line.find(": ok ("), std::string::npos) << line;
    }
    EXPECT_EQ(count, 8) << "Level1 to Level5 and three yards:\n" << run.output;
    EXPECT_NE(run.output.find("Level1: ok (4 targets and the finish within the mouse's reach)"),
              std::string::npos);
    EXPECT_NE(run.output.find("Aim Yard: ok (a yard without a route or finish"), std::string::npos);
}

TEST(LevelCheck, ALevelWithAFaultFailsWithALineNamingIt) {
    struct Case {
        const char* what;
        std::string level;
        int exitCode;
        std::string line;
    };
    const Case cases[] = {
        {"sound", tinyLevel("[1.5, 0, 1.5]", true), 0,
         "Level7: ok (1 target and the finish within the mouse's reach)\n"},
        {"the only target inside the wall", tinyLevel("[0, 0, 0]", true), 2,
         "Level7: Target 1 sits inside Level7/Wall\n"},
        {"no finish", tinyLevel("[1.5, 0, 1.5]", false), 2, "Level7: no finish (a Finish)\n"},
        {"the target beyond the floor's edge", tinyLevel("[5, 0, 1.5]", true), 2,
         "Level7: Target 1 is out of the mouse's reach on the floor\n"},
        {"a refused file", "{\"object\": {\"name\": \"Level7\", \"children\": [{\"name\": 3}]}}", 2,
         "Level7: refused: template \"Level7\" refused: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempFolder data;
        const std::filesystem::path assets = data.path() / "assets";
        std::filesystem::copy(SCURRY_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
        data.write("assets/templates/Level7.json", c.level);
        const HeadlessResult run = runCheck(data, "--assets '" + assets.string() + "' Level7");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_EQ(run.output.substr(0, c.line.size()), c.line);
    }
}

}  // namespace
}  // namespace scurry
