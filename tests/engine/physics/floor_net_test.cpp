// The floor net: a body that falls below the level's floor, or whose motion stops being a number, is
// held where the net caught its lowest point and reported once with its path; what rests on the floor is left
// alone.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/support/physics_scene.h"

namespace scurry {
namespace {

int linesSaying(const Log& log, const std::string& text) {
    int found = 0;
    for (const LogLine& line : log.lines()) {
        found += line.text.find(text) != std::string::npos;
    }
    return found;
}

TEST(FloorNet, ABodyFallingPastItIsHeldThereAndReportedOnceAndARestingOneIsLeftAlone) {
    test_support::PhysicsScene scene;
    scene.box("Floor", Vec3(0.0f, -0.1f, 0.0f), Vec3(4.0f, 0.2f, 4.0f));
    Rigidbody& resting = scene.ball("Resting", Vec3(0.0f, 1.0f, 0.0f));
    // Beside the floor: nothing stops it.
    Rigidbody& faller = scene.ball("Faller", Vec3(6.0f, 1.0f, 0.0f));
    // A rack's shape: its origin at its foot, a solid 2 m tall above it.
    SceneObject& rack = scene.object("Tall", Vec3(-6.0f, 1.0f, 0.0f));
    Rigidbody& tall = rack.addComponent<Rigidbody>();
    scene.box("Shelves", Vec3(-6.0f, 2.0f, 0.0f), Vec3(0.5f, 2.0f, 0.5f), &rack);
    scene.physics().setFloorNet(-0.5f);
    scene.steps(150);

    EXPECT_TRUE(faller.isKinematic()) << "held";
    const float heldAt = faller.transform().position().y;
    // The ball's foot: half a metre below its centre.
    EXPECT_LT(heldAt - 0.5f, -0.5f);
    EXPECT_GT(heldAt - 0.5f, -1.0f) << "where the net caught it, within a step's fall";
    scene.steps(50);
    EXPECT_EQ(faller.transform().position().y, heldAt) << "it stays there";
    EXPECT_EQ(linesSaying(scene.engine().log(), "Faller: Rigidbody: fell out of the level"), 1);

    // A tall body is caught by its foot, not once its middle has sunk past the net.
    EXPECT_TRUE(tall.isKinematic());
    const float footAt = tall.transform().position().y;
    EXPECT_LT(footAt, -0.5f);
    EXPECT_GT(footAt, -1.0f) << "its foot where the net caught it, within a step's fall";

    EXPECT_FALSE(resting.isKinematic());
    EXPECT_NEAR(resting.transform().position().y, 0.5f, 0.02f) << "on the floor";
    EXPECT_EQ(linesSaying(scene.engine().log(), "Resting"), 0);
}

TEST(FloorNet, ABodyWhoseMotionStopsBeingANumberIsPutBackWhereItWasBeforeTheStep) {
    test_support::PhysicsScene scene;
    scene.box("Floor", Vec3(0.0f, -0.1f, 0.0f), Vec3(4.0f, 0.2f, 4.0f));
    Rigidbody& ball = scene.ball("Ball", Vec3(0.0f, 0.5f, 0.0f));
    scene.physics().setFloorNet(-0.5f);
    scene.steps(10);
    const Vec3 before = ball.transform().position();
    ball.setVelocity(Vec3(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f));
    scene.steps(1);
    EXPECT_TRUE(ball.isKinematic());
    EXPECT_NEAR(glm::distance(ball.transform().position(), before), 0.0f, 1e-4f);
    scene.steps(5);
    const Vec3 after = ball.transform().position();
    EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z));
    EXPECT_EQ(ball.velocity(), Vec3(0.0f));
    EXPECT_EQ(linesSaying(scene.engine().log(), "Ball: Rigidbody: fell out of the level"), 1);
}

TEST(FloorNet, WithoutANetNothingIsCaught) {
    test_support::PhysicsScene scene;
    Rigidbody& faller = scene.ball("Faller", Vec3(0.0f, 1.0f, 0.0f));
    scene.steps(100);
    EXPECT_FALSE(faller.isKinematic());
    EXPECT_LT(faller.transform().position().y, -5.0f);
}

}  // namespace
}  // namespace scurry
