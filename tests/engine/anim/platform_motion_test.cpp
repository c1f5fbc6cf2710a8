// A platform's bounce on its "jump" trigger.

#include "engine/anim/platform_motion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "tests/engine/anim/model_fixture.h"

namespace scurry {
namespace {

using testing_anim::kFrame;

// Drives a platform carrying an Animator and a PlatformMotion through whole engine frames and
// checks the pose after them. The fixture gives the animator its "jump" trigger and runs one frame
// before the test body starts. Each test then sets the trigger, steps time with `highestOver`, and
// compares the transform with `start` or with a pose taken along the way. The trigger has to be
// set before the frame that is meant to react to it.
class PlatformMotionTest : public testing::Test {
protected:
    // The 30 degree turn about y keeps the platform's own x axis apart from the world's, so that
    // the tilt check can tell the two apart.
    PlatformMotionTest() {
        engine.log().setEcho(false);
        platform.transform().setLocalPosition(start);
        platform.transform().setLocalEulerAngles(Vec3(0, 30, 0));
        animator.addParameter("jump", ParameterKind::Trigger);
        bounce.tilt = 12.0f;
        engine.frame(kFrame);
    }

    /// The platform's height above where it started, over `frames` frames; the highest it reached.
    float highestOver(int frames) {
        // Starting at 0 means a platform that stays at or below its start height gives exactly 0.
        // Several callers ignore the result and use the call just to let frames pass.
        float highest = 0.0f;
        for (int i = 0; i < frames; ++i) {
            engine.frame(kFrame);
            highest = std::max(highest, platform.transform().localPosition().y - start.y);
        }
        return highest;
    }

    // The order of these members matters: each reference is initialised from the one above it.
    // `start` comes last, yet the constructor body may use it because members are initialised
    // before the body runs.
    Engine engine{1, false};
    Scene& scene = engine.createEmptyScene("Test");
    SceneObject& platform = scene.createObject("Left Platform");
    Animator& animator = platform.addComponent<Animator>();
    PlatformMotion& bounce = platform.addComponent<PlatformMotion>();
    const Vec3 start{1.0f, 0.2f, -3.0f};
};

TEST_F(PlatformMotionTest, AJumpBouncesUpAndBackToWhereItWasOnce) {
    const Quat rest = platform.transform().localRotation();
    animator.setTrigger("jump");
    engine.frame(kFrame);
    // The same frame both uses up the trigger and starts the bounce.
    EXPECT_FALSE(animator.isTriggerSet("jump"));
    EXPECT_TRUE(bounce.bouncing());

    // Halfway through, it is at the top, tipped.
    const int half = static_cast<int>(std::round(0.5f * bounce.duration / kFrame)) - 1;
    // One frame of the bounce has already run, hence the minus one above: a duration of 0.5 s
    // would put the top at frame 15, so 14 more are run.
    const float top = highestOver(half);
    EXPECT_NEAR(top, bounce.height, 0.002f);
    // Taking the rest rotation off from the left leaves the tip as seen in the platform's own
    // axes.
    const Quat tip = glm::inverse(rest) * platform.transform().localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(tip)), bounce.tilt, 0.2f);
    EXPECT_NEAR(glm::axis(tip).x, 1.0f, 1e-3f) << "about its own x";

    // Runs one frame past the end: with half = 14, 1 + 14 + 16 = 31 frames against the 30 of a 0.5
    // s bounce.
    highestOver(half + 2);
    EXPECT_FALSE(bounce.bouncing());
    EXPECT_EQ(platform.transform().localPosition(), start);
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared and not its sign.
    EXPECT_GT(std::abs(glm::dot(platform.transform().localRotation(), rest)), 1.0f - 1e-6f);
    EXPECT_EQ(highestOver(60), 0.0f) << "one trigger, one bounce";
}

TEST_F(PlatformMotionTest, ItKeepsWhatElseMovesItAndAJumpOnTheWayDownSendsItUpAgain) {
    animator.setTrigger("jump");
    const int frames = static_cast<int>(std::round(bounce.duration / kFrame));
    // Three quarters through is past the top, so the platform is on its way down; for 30 frames
    // the integer arithmetic gives 22.
    highestOver(frames * 3 / 4);
    const float falling = platform.transform().localPosition().y;
    // Something else carries the platform along meanwhile.
    platform.transform().setLocalPosition(platform.transform().localPosition() + Vec3(0.5f, 0, 0));
    // Set while the first bounce is still running. The two checks below bound a single frame's
    // step: higher than before, but by less than 0.05, so the new bounce has to continue from the
    // present height.
    animator.setTrigger("jump");
    engine.frame(kFrame);
    EXPECT_GT(platform.transform().localPosition().y, falling) << "up again, from where it was";
    EXPECT_LT(platform.transform().localPosition().y, falling + 0.05f) << "without a jump";

    highestOver(frames);
    EXPECT_FALSE(bounce.bouncing());
    // The sideways 0.5 must survive the bounce, ending at x = 1.5 with the height back at 0.2.
    EXPECT_LT(glm::length(platform.transform().localPosition() - (start + Vec3(0.5f, 0, 0))), 1e-6f);
}

// Switching the animator off must pause the bounce, not end it. The pose stays exactly equal for
// 60 frames, and once the animator is on again the platform still finds its way back to `start`.
TEST_F(PlatformMotionTest, ASwitchedOffAnimatorHoldsThePlatformWhereItIs) {
    animator.setTrigger("jump");
    highestOver(10);
    animator.setEnabled(false);
    const Vec3 held = platform.transform().localPosition();
    highestOver(60);
    EXPECT_EQ(platform.transform().localPosition(), held);
    animator.setEnabled(true);
    highestOver(60);
    EXPECT_LT(glm::length(platform.transform().localPosition() - start), 1e-6f);
}

}  // namespace
}  // namespace scurry
