// `scurry --headless --level "Aim Yard"` with a drag up the screen and a release: a "Fire Projectile"
// flies along the curve, lands on the landing point and knocks over the lamp of the pile there, and
// the log holds its position lines.

#include <gtest/gtest.h>

#include <string>

#include "tests/app/runs/run_scurry.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

TEST(AimYardRun, ADragAndReleaseFiresAProjectileThatLandsOnTheLandingPointAndKnocksAPropOver) {
    test_support::TempFolder data;
    // Down at 1 s, dragged 100 px up, released at 2 s; the frames end at 4 s.
    const HeadlessResult run = runScurry(
        data, "--level 'Aim Yard' --frames 240 --watch 'Lamp,Fire Projectile' --input '" SCURRY_SOURCE_DIR
              "/tests/app/runs/scripts/aim_fire.json'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["level"], "Aim Yard");
    const auto& ball = run.report["objects"]["Fire Projectile"];
    ASSERT_EQ(ball["active"], true) << "still there, 2 s after the shot";
    // 100 px up: 5 + 100 / 20 = 10 m ahead of the figure at the origin, 0.1 m up.
    EXPECT_NEAR(ball["position"][0].get<double>(), 0.0, 1e-3);
    EXPECT_NEAR(ball["position"][1].get<double>(), 0.1, 1e-3);
    EXPECT_NEAR(ball["position"][2].get<double>(), 10.0, 1e-3);
    EXPECT_LT(run.report["objects"]["Lamp"]["rotation"][0].get<double>(), -60.0)
        << "the lamp lies on its side";

    int positionLines = 0;
    for (const auto& line : run.report["log"]) {
        positionLines += line.get<std::string>().rfind("(0.00, ", 0) == 0;
    }
    EXPECT_GT(positionLines, 60) << "one a frame from the shot on";
    EXPECT_TRUE(logHas(run.report, "(0.00, 0.10, 10.00), (0.00, 0.10, 10.00)"))
        << "resting on the last sample";
}

}  // namespace
}  // namespace scurry
