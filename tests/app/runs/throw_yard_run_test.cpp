// `scurry --headless --level "Throw Yard"` with the O key: the figure on the left platform is flung up
// and ahead, and the fail panel shows two seconds later.

#include <gtest/gtest.h>

#include "tests/app/runs/run_scurry.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

TEST(ThrowYardRun, TheOKeyFlingsTheFigureAndTheFailPanelFollows) {
    test_support::TempFolder data;
    // O at 3 s; the frames end at 5.5 s.
    const HeadlessResult run = runScurry(
        data,
        "--level 'Throw Yard' --frames 330 --watch 'Fail Panel' --trace Pelvis --input '" SCURRY_SOURCE_DIR
        "/tests/app/runs/scripts/throw_left.json'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["level"], "Throw Yard");
    EXPECT_TRUE(run.report["failures"].empty());
    const auto& trace = run.report["trace"]["Pelvis"];
    ASSERT_GE(trace.size(), 5u);
    // [t, x, y, z] at 3 s, just before the throw, and at 4 s, in the air.
    const auto& before = trace[3];
    const auto& flying = trace[4];
    EXPECT_LT(before[1].get<float>(), 0.0f) << "on the left platform";
    EXPECT_GT(flying[2].get<float>() - before[2].get<float>(), 0.5f) << "up";
    EXPECT_GT(flying[3].get<float>() - before[3].get<float>(), 4.0f) << "ahead";
    EXPECT_EQ(run.report["objects"]["Fail Panel"]["active"], true);
    EXPECT_EQ(run.report["globals"]["isGameActive"], false);
}

}  // namespace
}  // namespace scurry
