// Nothing falls out of the world: a level file whose bodies could not play soundly (a negative drag,
// a weightless or tiny body, a solid of no size, a pace that carries a body through the floor) is
// refused with one line naming the file, the object and the field; and what players did that once
// dropped bodies through the floor or walked them out of the level now plays with every body traced
// inside the level, above its floor and a number throughout.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/common/level_floor.h"
#include "tests/app/runs/run_scurry.h"
#include "tests/support/file_text.h"
#include "tests/support/shipped_level.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

namespace fs = std::filesystem;

/// Replaces the first `from` in the shipped template `name` of a copy of the assets.
void replaceIn(const test_support::TempFolder& assets, const std::string& name, const std::string& from,
               const std::string& to) {
    test_support::replaceInFile(assets.path() / "templates" / (name + ".json"), from, to);
}

constexpr const char* kMouseBody =
    R"({"type": "Rigidbody", "mass": 1, "drag": 8, "constraints": ["FreezeRotation"]})";
constexpr const char* kMouseShape =
    R"({"type": "CapsuleCollider", "center": [0, 0.15, 0], "radius": 0.15, "height": 0.6, "direction": 2})";

TEST(NothingFallsOut, AnUnphysicalValueIsRefusedWithOneLineNamingTheFieldByTheRunAndByTheCheck) {
    struct Case {
        const char* name;
        const char* level;
        std::string from;
        std::string to;
        /// What the one line says after the file's name.
        std::string says;
    };
    const std::string mouse = "Level1/Hamster: Rigidbody.";
    const Case cases[] = {
        {"a negative drag", "Level1", kMouseBody, R"({"type": "Rigidbody", "mass": 1, "drag": -50})",
         mouse + "drag: expected a number from 0 to 1000, got the number -50"},
        {"a negative angular drag", "Level1", kMouseBody, R"({"type": "Rigidbody", "angularDrag": -1})",
         mouse + "angularDrag: expected a number from 0 to 1000"},
        {"no mass", "Level1", kMouseBody, R"({"type": "Rigidbody", "mass": 0})",
         mouse + "mass: expected a number from 0.01 to 10000, got the number 0"},
        {"a negative mass", "Level1", kMouseBody, R"({"type": "Rigidbody", "mass": -1})", mouse + "mass:"},
        {"a tiny mass", "Level1", kMouseBody, R"({"type": "Rigidbody", "mass": 1e-9})", mouse + "mass:"},
        {"a mass of minus zero", "Level1", kMouseBody, R"({"type": "Rigidbody", "mass": -0})",
         mouse + "mass:"},
        {"a mass too small for a double", "Level1", kMouseBody, R"({"type": "Rigidbody", "mass": 1e-400})",
         mouse + "mass:"},
        {"a start far faster than a step through the floor", "Level1", kMouseBody,
         R"({"type": "Rigidbody", "velocity": [0, -1000, 0]})",
         mouse + "velocity: item 1: expected a number from -10 to 10"},
        {"a capsule of no height", "Level1", kMouseShape, R"({"type": "CapsuleCollider", "height": 0})",
         "Level1/Hamster: CapsuleCollider.height: expected a number from 0.001 to 1000"},
        {"a capsule of negative radius", "Level1", kMouseShape,
         R"({"type": "CapsuleCollider", "radius": -0.1})",
         "Level1/Hamster: CapsuleCollider.radius: expected a number from 0.001 to 1000"},
        {"a box of no width", "Level1", R"({"type": "BoxCollider"})",
         R"({"type": "BoxCollider", "size": [0, 1, 1]})",
         "Level1/Floor: BoxCollider.size: item 0: expected a number from 0.001 to 1000"},
        {"a cat as fast as a car", "Level1", R"("walkSpeed": 1.6)", R"("walkSpeed": 1e6)",
         "Level1/Cat: CatControl.walkSpeed: expected a number from 0 to 10"},
        {"a stick that drives the mouse through the floor", "Level1", R"("moveSpeed": 0.035)",
         R"("moveSpeed": 1e6)",
         "Level1/Hamster: PlayerController.moveSpeed: expected a number from 0 to 0.08"},
        {"a projectile that runs backwards", "Aim Yard", R"("projectileSpeed": 15)",
         R"("projectileSpeed": -15)",
         "Aim Yard/Aim Rig: ArtilleryController.projectileSpeed: expected a number from 0 to 100, got the "
         "number -15"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        test_support::TempFolder data;
        test_support::TempFolder assets;
        fs::copy(SCURRY_SOURCE_DIR "/assets", assets.path(), fs::copy_options::recursive);
        replaceIn(assets, test.level, test.from, test.to);
        const std::string where = "--assets '" + assets.path().string() + "' ";
        const std::string file = std::string(test.level) + ".json: ";

        const HeadlessResult run =
            runScurry(data, where + "--level '" + test.level + "' --autoplay --frames 180");
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(file + test.says), std::string::npos) << run.output;

        const HeadlessResult check = runScurryAs(data, "SCURRY_DATA_DIR='" + data.path().string() + "'",
                                                 "--check " + where + "'" + test.level + "'");
        EXPECT_EQ(check.exitCode, 2) << check.output;
        EXPECT_NE(check.output.find(std::string(test.level) + ": refused: "), std::string::npos)
            << check.output;
        EXPECT_NE(check.output.find(file + test.says), std::string::npos) << check.output;
    }
}

/// The rooms of a shipped level and the top of its floor, as the game works them out.
FloorArea roomsOf(const std::string& level) {
    game::ShippedLevel shipped(Vec2(540.0f, 960.0f), level);
    return game::levelFloorArea(*shipped.session.engine().scene());
}

TEST(NothingFallsOut, WhatOnceDroppedOrWalkedBodiesOutOfTheLevelPlaysWithEveryTracedBodyInside) {
    struct Case {
        const char* name;
        const char* level;
        /// A script of tests/app/runs/scripts, or empty for the bot playing to lose.
        const char* script;
        int frames;
        std::vector<std::string> traced;
        /// From this time on (unit: s) the traced objects stand still; negative for never.
        float stillFrom = -1.0f;
    };
    const Case cases[] = {
        // A broken lamp's own body, left without a collider, once fell for ever.
        {"a broken lamp", "Level4", "level4_lamp_broken.json", 300, {"Lamp"}, 3.0f},
        // A rack that another rack had knocked over, tipped again, was turned into the floor.
        {"racks knocked over", "Level3", "level3_racks_knocked.json", 3720, {"Rack"}},
        // A fainted human's root walked on through the walls; a lamp's part the mouse batted flew over one.
        {"a fainted human", "Level2", "level2_human_fainted.json", 7200, {"Human", "Hamster", "Finial"}},
        // G made the mouse and the human limp; the stick went on driving the mouse's root and the
        // human's walk its own, through the walls.
        {"G pressed in play", "Level2", "level2_mouse_limp_by_g.json", 1560, {"Hamster", "Human"}, 14.0f},
        // A caught mouse's parts are thrown off the floor.
        {"a caught mouse", "Level3", "", 1200, {"Hamster", "Torso"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const FloorArea rooms = roomsOf(test.level);
        ASSERT_FALSE(rooms.empty());
        const FloorRect extent = rooms.extent();
        test_support::TempFolder data;
        std::string traced;
        for (const std::string& name : test.traced) {
            traced += (traced.empty() ? "" : ",") + name;
        }
        const std::string play =
            *test.script
                ? std::string("--input '" SCURRY_SOURCE_DIR "/tests/app/runs/scripts/") + test.script + "'"
                : std::string("--autoplay lose");
        const HeadlessResult run =
            runScurry(data, std::string("--level ") + test.level + " " + play + " --frames " +
                                std::to_string(test.frames) + " --trace '" + traced + "'");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_FALSE(logHas(run.report, "fell out of the level")) << "the floor net caught nothing";
        for (const std::string& name : test.traced) {
            SCOPED_TRACE(name);
            const auto& trace = run.report["trace"][name];
            ASSERT_GT(trace.size(), 1u);
            const auto& last = trace.back();
            for (const auto& point : trace) {
                ASSERT_TRUE(point[1].is_number() && point[2].is_number() && point[3].is_number())
                    << "a number throughout: " << point.dump();
                const float t = point[0].get<float>();
                const Vec3 at(point[1].get<float>(), point[2].get<float>(), point[3].get<float>());
                EXPECT_GT(at.y, rooms.height - 0.25f) << "above the floor at " << t << " s";
                EXPECT_TRUE(at.x > extent.min.x && at.x < extent.max.x && at.z > extent.min.y &&
                            at.z < extent.max.y)
                    << "inside the level at " << t << " s: " << point.dump();
                if (test.stillFrom >= 0.0f && t >= test.stillFrom) {
                    EXPECT_NEAR(at.x, last[1].get<float>(), 0.01f) << "still from " << test.stillFrom << " s";
                    EXPECT_NEAR(at.y, last[2].get<float>(), 0.01f) << "still from " << test.stillFrom << " s";
                    EXPECT_NEAR(at.z, last[3].get<float>(), 0.01f) << "still from " << test.stillFrom << " s";
                }
            }
        }
    }
}

}  // namespace
}  // namespace scurry
