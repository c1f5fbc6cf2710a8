// `scurry --check`: every shipped level and yard passes, and a level with a fault fails with a line
// that names it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>

#include "tests/app/runs/run_scurry.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

// Drives the executable's `--check` mode and judges it by its exit code and its output alone. The
// shipped templates are checked where they stand; the other tests copy the assets to a scratch
// folder, write or replace a template there and check one name with `--assets`. Level texts are
// put together from fragments: a `Changes` holds the parts that vary, `tinyLevel` sets them into a
// fixed room, and `hingedFlap` makes extra objects for it. Fragments go in as raw JSON, so each
// must fit the place it fills.
HeadlessResult runCheck(const test_support::TempFolder& data, const std::string& arguments) {
    // The assignment stands before the command, so the shell sets it for this one process. No
    // report file is passed, so `report` stays null and only `exitCode` and `output` can be
    // tested.
    return runScurryAs(data, "SCURRY_DATA_DIR='" + data.path().string() + "'", "--check " + arguments);
}

/// What a test changes in the tiny level: the mouse's pose, the route's targets, and objects added.
struct Changes {
    // A whole member, key included, so that a pose can bring further keys such as "scale". The
    // default puts the mouse just above the floor's top: centre -0.1 plus half of 0.2 is 0.
    std::string mouse = R"("position": [0, 0.01, -2])";
    // Only the array: the key "Targets" is already in the level's text.
    std::string targets = R"(["Level7/Route/Target 1"])";
    // Appended after the last object of the level, so text that isn't empty must begin with a
    // comma.
    std::string more;
};

// The fields not set here keep their defaults, so a case differs from the sound level in one thing
// only.
Changes mousePose(std::string pose) {
    Changes changes;
    changes.mouse = std::move(pose);
    return changes;
}

Changes routeTargets(std::string targets) {
    Changes changes;
    changes.targets = std::move(targets);
    return changes;
}

Changes adding(std::string objects) {
    Changes changes;
    changes.more = std::move(objects);
    return changes;
}

/// A 6 m room split by a wall with a gap at each end, the mouse south of it, one target at `target`
/// and, with `finish`, a finish at the north-west corner.
std::string tinyLevel(const std::string& target, bool finish, const Changes& changes = {}) {
    // The wall covers x from -2 to 2 in a room from -3 to 3, which leaves gaps 1 m wide for a
    // mouse 0.3 m across. The words in capitals are marks filled in below. The text ends with the
    // list of children still open, so that more objects can follow.
    std::string text = R"({"object": {"name": "Level7", "children": [
      {"name": "Floor", "position": [0, -0.1, 0], "scale": [6, 0.2, 6], "components": [{"type": "BoxCollider"}]},
      {"name": "Wall", "layer": "Obstacle", "position": [0, 0.6, 0], "scale": [4, 1.2, 0.2],
       "components": [{"type": "BoxCollider"}]},
      {"name": "Hamster", "tag": "mouse", MOUSE, "components": [
        {"type": "Rigidbody", "mass": 1, "constraints": ["FreezeRotation"]},
        {"type": "CapsuleCollider", "center": [0, 0.15, 0], "radius": 0.15, "height": 0.6, "direction": 2},
        {"type": "PlayerController"}]},
      {"name": "Route", "components": [{"type": "Direction", "Targets": TARGETS}], "children": [
        {"name": "Target 1", "position": TARGET,
         "components": [{"type": "BoxCollider", "isTrigger": true, "center": [0, 0.5, 0], "size": [0.9, 1, 0.9]},
                        {"type": "Targets", "dir": {"object": "Level7/Route", "component": "Direction"}}]}]})";
    // TARGETS must be filled before TARGET, which is its beginning and comes later in the text:
    // searched for first, TARGET would be found inside TARGETS and leave a stray S behind.
    for (const auto& [mark, with] : {std::pair<std::string, std::string>{"MOUSE", changes.mouse},
                                     {"TARGETS", changes.targets},
                                     {"TARGET", target}}) {
        // Replaces the first occurrence only. A mark missing from the text makes `replace` throw
        // `std::out_of_range`.
        text.replace(text.find(mark), mark.size(), with);
    }
    if (finish) {
        // The trigger reaches from -2.9 to -1.1 in x and from 1.1 to 2.9 in z, inside the room and
        // clear of the wall.
        text += R"(, {"name": "Finish", "position": [-2, 0, 2], "components": [
          {"type": "BoxCollider", "isTrigger": true, "size": [1.8, 1, 1.8]},
          {"type": "Finish", "directionCls": {"object": "Level7/Route", "component": "Direction"}}]})";
    }
    // Closes the list of children, the level's object and the whole text, in that order.
    return text + changes.more + "]}}";
}

/// A flap hung on a post by a hinge that turns from `minAngle` to `maxAngle` degrees.
std::string hingedFlap(const std::string& minAngle, const std::string& maxAngle) {
    // Begins with a comma because it follows another object. The angles are pasted in without
    // quotes and so read as numbers.
    return R"(, {"name": "Post", "position": [2.5, 0.5, 2.5], "components": [{"type": "Rigidbody", "isKinematic": true}]},
      {"name": "Flap", "position": [2.5, 0.5, 2.2], "components": [{"type": "Rigidbody", "isKinematic": true},
        {"type": "HingeJoint", "connectedBody": {"object": "Level7/Post", "component": "Rigidbody"},
         "minAngle": )" +
           minAngle + R"(, "maxAngle": )" + maxAngle + "}]}";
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
    // Output with no lines would pass the loop above without a single check; the count rules that
    // out.
    EXPECT_EQ(count, 8) << "Level1 to Level5 and three yards:\n" << run.output;
    // The loop accepts whatever follows "ok (", so the reason is pinned here for one level and one
    // yard.
    EXPECT_NE(run.output.find("Level1: ok (4 targets and the finish within the mouse's reach)"),
              std::string::npos);
    EXPECT_NE(run.output.find("Aim Yard: ok (a yard without a route or finish"), std::string::npos);
}

TEST(LevelCheck, ALevelWithAFaultFailsWithALineNamingIt) {
    struct Case {
        const char* what;
        std::string level;
        int exitCode;
        // What the output must begin with. Where it ends in a line break the whole first line is
        // fixed; the refused file's stops before the reader's own words.
        std::string line;
    };
    // North of the wall, so the mouse has to go round through a gap to reach it.
    const std::string sound = "[1.5, 0, 1.5]";
    // The faults follow from the room's measures: x = 5 is past the floor's edge at 3, and the
    // mouse at (1, 0) is within the wall, which covers x from -2 to 2 and z from -0.1 to 0.1. The
    // hinge cases use the same two angles, so only their order decides. The floor as a target
    // shows that several faults of one level share a line, parted by semicolons.
    const Case cases[] = {
        {"sound", tinyLevel(sound, true), 0,
         "Level7: ok (1 target and the finish within the mouse's reach)\n"},
        {"a sound hinge", tinyLevel(sound, true, adding(hingedFlap("-170", "170"))), 0,
         "Level7: ok (1 target and the finish within the mouse's reach)\n"},
        {"the only target inside the wall", tinyLevel("[0, 0, 0]", true), 2,
         "Level7: Target 1 sits inside Level7/Wall\n"},
        {"no finish", tinyLevel(sound, false), 2, "Level7: no finish (a Finish)\n"},
        {"the target beyond the floor's edge", tinyLevel("[5, 0, 1.5]", true), 2,
         "Level7: Target 1 is out of the mouse's reach on the floor\n"},
        {"a refused file", "{\"object\": {\"name\": \"Level7\", \"children\": [{\"name\": 3}]}}", 2,
         "Level7: refused: template \"Level7\" refused: "},
        {"the mouse inside the wall", tinyLevel(sound, true, mousePose(R"("position": [1, 0.01, 0])")), 2,
         "Level7: the mouse \"Hamster\" stands inside Level7/Wall\n"},
        {"the mouse turned inside out",
         tinyLevel(sound, true, mousePose(R"("position": [0, 0.01, -2], "scale": [-1, 1, 1])")), 2,
         "Level7: the mouse \"Hamster\" is scaled by (-1, 1, 1); each part of its scale must be above 0\n"},
        {"the floor as a route target", tinyLevel(sound, true, routeTargets(R"(["Level7/Floor"])")), 2,
         "Level7: route target 1 (Level7/Floor) has no trigger collider of its own for the mouse to enter; "
         "route target 1 (Level7/Floor) has no Targets to tell the route the mouse is there; "
         "route target 1 (Level7/Floor) holds the solid collider of Level7/Floor, which the route switches "
         "off with the target; Floor sits inside Level7/Wall\n"},
        {"a hinge that turns from 170 down to -170",
         tinyLevel(sound, true, adding(hingedFlap("170", "-170"))), 2,
         "Level7: the HingeJoint of Level7/Flap turns from 170 to -170 degrees; its minAngle must not be "
         "above its maxAngle\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempFolder data;
        const std::filesystem::path assets = data.path() / "assets";
        // A copy, so that the level written next doesn't land in the source tree.
        std::filesystem::copy(SCURRY_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
        data.write("assets/templates/Level7.json", c.level);
        const HeadlessResult run = runCheck(data, "--assets '" + assets.string() + "' Level7");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        // `substr` stops at the end of shorter output, so that fails as a difference and doesn't
        // throw.
        EXPECT_EQ(run.output.substr(0, c.line.size()), c.line) << run.output;
    }
}

TEST(LevelCheck, OnlyLevelsAndYardsAreCheckedAndWhatTheyMakeInPlayIsReadFirst) {
    struct Case {
        const char* what;
        const char* name;
        /// A template of the copied assets replaced, and its new text; none when empty.
        std::string file;
        std::string text;
        std::string line;
    };
    // Shared by the cases below, which wrap the name in `std::string` because two literals'
    // pointers can't be added.
    const char* const part =
        ": a part template, not a level (Level<n>) or a yard (a name ending in \" Yard\"); there is nothing "
        "to play\n";
    // In the last two cases the level or yard named is left as shipped and another template is
    // broken, yet the line must name both.
    const Case cases[] = {
        {"a part", "Coin", "", "", std::string("Coin") + part},
        {"a model", "Mouse Model", "", "", std::string("Mouse Model") + part},
        {"what the aim fires", "Fire Projectile", "", "", std::string("Fire Projectile") + part},
        {"a level whose marker is refused", "Level1", "Target Marker", R"({"object": {"name": "Target Marker",
           "components": [{"type": "Bogus"}]}})",
         "Level1: refused: template \"Target Marker\" refused: "},
        {"a yard whose projectile is refused", "Aim Yard", "Fire Projectile", R"({"object": {"name": 3}})",
         "Aim Yard: refused: template \"Fire Projectile\" refused: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempFolder data;
        const std::filesystem::path assets = data.path() / "assets";
        std::filesystem::copy(SCURRY_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
        // Without a file the assets stay as shipped, and the name alone is the reason for refusal.
        if (!c.file.empty()) {
            data.write("assets/templates/" + c.file + ".json", c.text);
        }
        // The name is quoted because one with a space, such as Aim Yard, would reach the program
        // as two arguments.
        const HeadlessResult run = runCheck(data, "--assets '" + assets.string() + "' '" + c.name + "'");
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_EQ(run.output.substr(0, c.line.size()), c.line) << run.output;
        // The comparison above looks only at the beginning, so further lines would go unnoticed
        // without this count.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << "one line";
    }
}

}  // namespace
}  // namespace scurry
