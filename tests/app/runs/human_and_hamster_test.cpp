// Level2 played for two minutes: the mouse slips into the hall, where the human patrols (keeping off
// the finish's mat), waits in its way, then steps into its round and waits there until the human runs
// into it; meanwhile the cat's round passes the hamster's
// pen, and the hamster runs round it while the cat is near. Read from the traces as a player would
// see it, once a second.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/app/runs/run_scurry.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

/// Where a traced object was at second `s`: x and z, then y.
struct At {
    double x, y, z;
};
At at(const nlohmann::json& report, const char* name, std::size_t s) {
    const auto& row = report["trace"][name][s];
    return {row[1].get<double>(), row[2].get<double>(), row[3].get<double>()};
}
double apart(At a, At b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class HumanAndHamster : public testing::Test {
protected:
    static void SetUpTestSuite() {
        test_support::TempFolder data;
        data.write("settings.json", "{\"level\": 2}");
        run_ = new HeadlessResult(runScurry(data, "--frames 7200 --input '" SCURRY_SOURCE_DIR
                                                  "/tests/app/runs/scripts/level2_human.json' "
                                                  "--trace 'Hamster,Human,Trunk,Pet Hamster,Cat'"));
    }
    static void TearDownTestSuite() { delete run_; }
    const nlohmann::json& report() const { return run_->report; }
    std::size_t seconds() const { return report()["trace"]["Human"].size(); }

    static HeadlessResult* run_;
};
HeadlessResult* HumanAndHamster::run_ = nullptr;

TEST_F(HumanAndHamster, TheHumanPatrolsFleesTheMouseInSightAndGoesLimpWhenItRunsIntoIt) {
    ASSERT_EQ(run_->exitCode, 0) << run_->output;
    ASSERT_EQ(report()["level"], "Level2");
    ASSERT_GE(seconds(), 120u);
    EXPECT_FALSE(logHas(report(), "lose")) << "neither the mouse nor the hamster is caught";

    double walked = 0.0;
    for (std::size_t s = 1; s <= 15; ++s) {
        walked += apart(at(report(), "Human", s - 1), at(report(), "Human", s));
    }
    EXPECT_GT(walked, 10.0) << "it walks its round of the hall before the mouse comes";

    // The mouse stands still in the human's way; the human, coming on within sight, turns and walks off.
    int fled = 0;
    for (std::size_t s = 15; s + 2 < 28; ++s) {
        const At mouse = at(report(), "Hamster", s);
        const bool still = apart(mouse, at(report(), "Hamster", s + 2)) < 0.05;
        const double near = apart(mouse, at(report(), "Human", s));
        const double later = apart(mouse, at(report(), "Human", s + 2));
        if (still && near < 3.5 && later > near + 0.2) {
            ++fled;
        }
    }
    EXPECT_GE(fled, 1) << "the human moves away from the mouse it sees";

    const At standing = at(report(), "Trunk", 20);
    const At lying = at(report(), "Trunk", seconds() - 1);
    EXPECT_GT(standing.y, 1.0);
    EXPECT_LT(lying.y, 0.4) << "limp on the floor";
    EXPECT_GT(lying.y, 0.0) << "on it, not through it";
    EXPECT_TRUE(lying.x > 0.1 && lying.x < 7.9 && lying.z > -9.9 && lying.z < -5.9) << "in the hall";
    EXPECT_LT(apart(lying, at(report(), "Trunk", 90)), 0.05) << "and it stays there";
}

TEST_F(HumanAndHamster, TheHamsterRunsWhenTheCatComesNearAndStopsOnceItIsAway) {
    ASSERT_EQ(run_->exitCode, 0) << run_->output;
    const At start = at(report(), "Pet Hamster", 0);
    std::size_t firstRun = 0;
    for (std::size_t s = 0; s + 1 < seconds() && !firstRun; ++s) {
        if (apart(at(report(), "Pet Hamster", s), at(report(), "Pet Hamster", s + 1)) > 0.3) {
            firstRun = s;
        }
    }
    ASSERT_GT(firstRun, 0u) << "it runs at some point";
    EXPECT_LT(apart(start, at(report(), "Pet Hamster", firstRun)), 0.01) << "and sat still until then";
    EXPECT_LT(apart(at(report(), "Cat", firstRun + 1), at(report(), "Pet Hamster", firstRun + 1)), 2.5)
        << "because the cat came near";

    // Some second with the cat well away after a run, from which it sits still for three seconds.
    bool stopped = false;
    for (std::size_t s = firstRun + 1; s + 3 < seconds() && !stopped; ++s) {
        const At pet = at(report(), "Pet Hamster", s);
        stopped =
            apart(at(report(), "Cat", s), pet) > 3.5 && apart(pet, at(report(), "Pet Hamster", s + 3)) < 0.05;
    }
    EXPECT_TRUE(stopped) << "it stops once the cat is more than 3.5 m away";
}

}  // namespace
}  // namespace scurry
