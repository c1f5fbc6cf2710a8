// Playing motions allocates nothing from frame to frame: every part and parameter is looked up before.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/anim/anim_components.h"
#include "tests/engine/anim/model_fixture.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Counts every allocation this test program makes.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
// The replacement new takes its memory from malloc, so free is the right release; optimising GCC
// inlines these into library code and then takes free for a mismatch with new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace scurry {
namespace {

using testing_anim::kFrame;
using testing_anim::ModelScene;

class SteadyFramesTest : public ModelScene {};

TEST_F(SteadyFramesTest, WalkingBreathingLeaningDroopingAndBouncingAllocateNothing) {
    std::vector<Animator*> animators;
    for (const char* name : {"Mouse Model", "Cat Model", "Hamster Model", "Human Model"}) {
        ASSERT_NE(place(name), nullptr);
        animators.push_back(animator);
    }
    SceneObject& platform = scene.createObject("Platform");
    Animator& platformAnimator = platform.addComponent<Animator>();
    platformAnimator.addParameter("jump", ParameterKind::Trigger);
    platform.addComponent<PlatformMotion>();
    engine.frame(kFrame);

    const long before = allocations.load();
    for (int i = 0; i < 120; ++i) {
        for (Animator* each : animators) {
            for (const AnimatorParameter& parameter : each->parameters()) {
                if (parameter.kind == ParameterKind::Float) {
                    each->setFloat(parameter.name, i < 60 ? 1.0f : 0.0f, 0.1f, 10 * kFrame);
                } else if (parameter.kind == ParameterKind::Bool) {
                    each->setBool(parameter.name, i % 50 < 25);
                } else if (i == 30) {
                    each->setTrigger(parameter.name);
                }
            }
        }
        if (i % 20 == 0) {
            platformAnimator.setTrigger("jump");
        }
        engine.frame(kFrame);
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_TRUE(engine.log().lines().empty());
}

}  // namespace
}  // namespace scurry
