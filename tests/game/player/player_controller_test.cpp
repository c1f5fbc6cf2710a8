// The mouse under the stick: which way it faces, the force that drives it, and how it stops.

#include <gtest/gtest.h>

#include <utility>

#include <limits>

#include "tests/support/shipped_level.h"

namespace scurry::game {
namespace {

class PlayerControllerTest : public ::testing::Test, public ShippedLevel {
protected:
    void SetUp() override {
        ASSERT_NE(mouse, nullptr);
        ASSERT_NE(stick, nullptr);
        ASSERT_NE(mouse->animator(), nullptr);
        ASSERT_NE(mouse->playerRigidbody(), nullptr);
    }
};

TEST_F(PlayerControllerTest, FacesTheWayTheStickPoints) {
    struct Case {
        const char* what;
        Vec2 direction;
        float yaw;
    };
    const Case cases[] = {
        {"up", {0.0f, 1.0f}, 0.0f},
        {"right", {1.0f, 0.0f}, 90.04565f},
        {"down", {0.0f, -1.0f}, 180.0f},
        {"left, z exactly 0", {-1.0f, 0.0f}, -90.04565f},
        {"up and right", {0.6f, 0.8f}, 36.88860f},
        {"down and left", {-0.6f, -0.8f}, -143.11140f},
        {"about zero", {3e-6f, 0.0f}, 0.0f},
        {"before the first touch", stick->direction, 0.0f},
    };
    play(true, true);
    for (const Case& c : cases) {
        mouse->transform().setRotation(fromEuler(Vec3(0.0f, 123.0f, 0.0f)));
        mouse->Control(Vec2(0.0f), c.direction);
        EXPECT_NEAR(yaw(), c.yaw, 2e-3f) << c.what;
        const Vec3 euler = mouse->transform().eulerAngles();
        EXPECT_NEAR(euler.x, 0.0f, 1e-4f) << c.what;
        EXPECT_NEAR(euler.z, 0.0f, 1e-4f) << c.what;
    }
}

TEST_F(PlayerControllerTest, AHeldStickDrivesWithTheSameForceWhateverItsDeflection) {
    Rigidbody& body = *mouse->playerRigidbody();
    body.setDrag(0.0f);
    body.setUseGravity(false);
    const float step = session.engine().time().fixedDeltaTime;
    play(true, true);
    // The force of one frame, spent in the next physics step. Worked for the shipped mouse (moveSpeed
    // 0.035, 1 kg) with a step of 0.02 s: 40000 × 0.035 = 1400 N·s per second of frame; the first push
    // comes after the fixture's 1/60 s frames, 1400 / 60 × 0.02 = 0.4667 m/s, the second after the
    // 0.02 s frame run here, 1400 × 0.02 × 0.02 = 0.56 m/s.
    ASSERT_EQ(mouse->moveSpeed, 0.035f);
    ASSERT_EQ(body.mass(), 1.0f);
    ASSERT_EQ(step, 0.02f);
    const std::pair<float, float> pushes[] = {{1.0f, 0.46667f}, {0.25f, 0.56f}};
    for (const auto& [deflection, worked] : pushes) {
        body.setVelocity(Vec3(0.0f));
        const float frame = session.engine().time().deltaTime;
        mouse->Control(Vec2(0.0f, deflection), Vec2(0.0f, 1.0f));
        stick->setEnabled(false);
        session.runFrames(1, step);
        stick->setEnabled(true);
        const float expected = PlayerController::kDriveForce * mouse->moveSpeed * frame / body.mass() * step;
        EXPECT_NEAR(body.velocity().z, expected, expected * 1e-3f) << "deflection " << deflection;
        EXPECT_NEAR(body.velocity().z, worked, 1e-3f) << "deflection " << deflection;
        EXPECT_NEAR(body.velocity().x, 0.0f, 1e-4f);
    }
}

TEST_F(PlayerControllerTest, LettingGoStopsTheMouseDeadInPlayAndOutOfPlay) {
    Rigidbody& body = *mouse->playerRigidbody();
    play(true, true);
    press(Vec2(540.0f, 500.0f));
    for (int i = 1; i <= 20; ++i) {
        drag(Vec2(540.0f, 500.0f + 5.0f * static_cast<float>(i)));
    }
    ASSERT_GT(body.velocity().z, 1.0f);
    ASSERT_GT(walkSpeed(), 0.3f);
    release();
    EXPECT_EQ(body.velocity(), Vec3(0.0f)) << "stopped in the frame of the release";
    EXPECT_EQ(walkSpeed(), 0.0f) << "in play, the walk stops at once";

    // After the test win the player keeps control but the level is not in play: still stopped, and
    // the walk only winds down.
    press(Vec2(540.0f, 500.0f));
    for (int i = 1; i <= 20; ++i) {
        drag(Vec2(540.0f, 500.0f + 5.0f * static_cast<float>(i)));
    }
    const float walking = walkSpeed();
    play(true, false);
    release();
    EXPECT_EQ(body.velocity(), Vec3(0.0f));
    EXPECT_GT(walkSpeed(), 0.0f);
    EXPECT_LT(walkSpeed(), walking);
}

TEST_F(PlayerControllerTest, WithoutControlTheStickChangesNothing) {
    Rigidbody& body = *mouse->playerRigidbody();
    mouse->animator()->setFloat("speed", 0.4f);
    play(false, false);
    body.setVelocity(Vec3(1.0f, 0.0f, 0.0f));
    const Quat facing = mouse->transform().rotation();
    press(Vec2(300.0f, 400.0f));
    drag(Vec2(300.0f, 350.0f));
    EXPECT_EQ(mouse->transform().rotation(), facing);
    EXPECT_GT(body.velocity().x, 0.5f) << "physics keeps the velocity it had";
    EXPECT_FLOAT_EQ(walkSpeed(), 0.4f);
}

}  // namespace
}  // namespace scurry::game
