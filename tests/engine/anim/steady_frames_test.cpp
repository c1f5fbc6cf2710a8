// Playing motions allocates nothing from frame to frame: every part and parameter is looked up before.

#include <gtest/gtest.h>

#include "engine/anim/anim_components.h"
#include "tests/engine/anim/model_fixture.h"
#include "tests/support/count_allocations.h"

namespace scurry {
namespace {

using testing_anim::kFrame;
using testing_anim::ModelScene;

// Counts the allocations made while four character models and a bouncing platform play together
// for 120 frames, and expects none. Setup comes first: the models are placed, the platform is
// built and one frame runs, and only then is the counter read. The loop then changes the
// animators' parameters and steps the engine, so setting a parameter by name is measured along
// with the frames.
class SteadyFramesTest : public ModelScene {};

TEST_F(SteadyFramesTest, WalkingBreathingLeaningDroopingAndBouncingAllocateNothing) {
    std::vector<Animator*> animators;
    for (const char* name : {"Mouse Model", "Cat Model", "Hamster Model", "Human Model"}) {
        ASSERT_NE(place(name), nullptr);
        // `place` overwrites the fixture's `animator` with each model, so the pointer is kept here
        // before the next one is placed.
        animators.push_back(animator);
    }
    SceneObject& platform = scene.createObject("Platform");
    Animator& platformAnimator = platform.addComponent<Animator>();
    platformAnimator.addParameter("jump", ParameterKind::Trigger);
    platform.addComponent<PlatformMotion>();
    // Work done once on the first frame, such as looking up parts, must be over before counting
    // starts.
    engine.frame(kFrame);

    const long before = test_support::allocations.load();
    for (int i = 0; i < 120; ++i) {
        for (Animator* each : animators) {
            for (const AnimatorParameter& parameter : each->parameters()) {
                if (parameter.kind == ParameterKind::Float) {
                    each->setFloat(parameter.name, i < 60 ? 1.0f : 0.0f, 0.1f, 10 * kFrame);
                } else if (parameter.kind == ParameterKind::Bool) {
                    // Flips every 25 frames: on for frames 0 to 24, off for 25 to 49, on again
                    // from 50.
                    each->setBool(parameter.name, i % 50 < 25);
                } else if (i == 30) {
                    each->setTrigger(parameter.name);
                }
            }
        }
        // Jumps on frames 0, 20, 40, 60, 80 and 100.
        if (i % 20 == 0) {
            platformAnimator.setTrigger("jump");
        }
        engine.frame(kFrame);
    }
    // The difference is taken because the counter already holds what the setup allocated.
    EXPECT_EQ(test_support::allocations.load() - before, 0);
    EXPECT_TRUE(engine.log().lines().empty());
}

}  // namespace
}  // namespace scurry
