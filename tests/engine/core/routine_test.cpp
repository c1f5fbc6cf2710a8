/*
 * Checks in which frame a coroutine started by a component runs each of its steps, and what ends
 * it early. The Timer's routines append the current frame number to a list owned by the fixture,
 * and the tests compare that list after running a known number of frames. A routine's first step
 * runs inside the call that starts it; later steps need the engine to run frames. Before the first
 * frame the number is 0, so steps taken then are logged as 0.
 */
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"

namespace scurry {
namespace {

constexpr float kFrame = 1 / 60.0f;

/// Records the frame in which each step of its routines runs.
class Timer : public Component {
public:
    /// Kept outside the component, so that it can be read after the component is gone.
    explicit Timer(std::vector<long>& log) : steps(log) {}
    std::vector<long>& steps;
    bool gate = false;

    long frame() const { return engine().time().frameCount; }

    Routine waitTwoSeconds() {
        steps.push_back(frame());
        co_await seconds(2.0f);
        steps.push_back(frame());
    }
    Routine frameByFrame() {
        // Three waits separate four steps, the last one after the loop. Started in frame 121, it
        // logs 121, 122, 123 and 124.
        for (int i = 0; i < 3; ++i) {
            steps.push_back(frame());
            co_await nextFrame();
        }
        steps.push_back(frame());
    }
    Routine waitForGate() {
        // The condition reads the member through this each time it is checked, so a test can open
        // the gate while the routine waits.
        co_await until([this] { return gate; });
        steps.push_back(frame());
    }
    Routine zeroSeconds() {
        steps.push_back(frame());
        co_await seconds(0.0f);
        steps.push_back(frame());
    }
};

class RoutineTest : public testing::Test {
protected:
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.frame(kFrame);
        }
    }
    Engine engine;
    Scene& scene = engine.createEmptyScene("test");
    std::vector<long> steps;
    // Declared last because it needs both the scene and the list; members are built in this order.
    Timer& timer = scene.createObject("timer").addComponent<Timer>(steps);
};

TEST_F(RoutineTest, FirstStepRunsInsideTheCallAndWaitsEndOnTime) {
    run(1);
    timer.waitTwoSeconds();
    EXPECT_EQ(timer.steps, std::vector<long>{1}) << "first step at once";
    run(119);
    EXPECT_EQ(timer.steps.size(), 1u) << "1.983 s is not yet 2 s";
    run(1);
    EXPECT_EQ(timer.steps, (std::vector<long>{1, 121})) << "resumed exactly 120 frames of 1/60 s later";

    timer.steps.clear();
    timer.frameByFrame();
    run(3);
    EXPECT_EQ(timer.steps, (std::vector<long>{121, 122, 123, 124}));

    timer.steps.clear();
    timer.zeroSeconds();
    run(1);
    EXPECT_EQ(timer.steps, (std::vector<long>{124, 125})) << "a zero wait still waits one frame";
}

TEST_F(RoutineTest, UntilGoesOnAtOnceWhenTrueAndOtherwiseChecksEachFrame) {
    timer.gate = true;
    timer.waitForGate();
    EXPECT_EQ(timer.steps, std::vector<long>{0}) << "already true: no wait at all";

    timer.steps.clear();
    timer.gate = false;
    timer.waitForGate();
    run(5);
    EXPECT_TRUE(timer.steps.empty());
    timer.gate = true;
    run(1);
    EXPECT_EQ(timer.steps, std::vector<long>{6});
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectWithTheSceneAndWhenStopped) {
    Routine handle = timer.waitTwoSeconds();
    EXPECT_TRUE(handle.running());
    Routine stopped = timer.frameByFrame();
    // Stopped after its first step, which has already run inside the call. That step is one of the
    // two zeros expected below, and the waiting routine's first step is the other.
    stopped.stop();
    run(3);
    EXPECT_EQ(timer.steps, (std::vector<long>{0, 0})) << "the stopped routine never resumed";
    EXPECT_EQ(scene.routines().count(), 1);

    timer.object().destroy();
    // 200 frames are more than the 120 the wait needs, so a routine that outlived its object would
    // have added a third entry by now.
    run(200);
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(steps.size(), 2u) << "the destroyed object's routine never resumed";

    Scene& next = engine.createEmptyScene("next");
    Timer& other = next.createObject("timer").addComponent<Timer>(steps);
    Routine pending = other.waitTwoSeconds();
    engine.createEmptyScene("after");
    EXPECT_FALSE(pending.running()) << "a scene change ends every routine of the old scene";
}

}  // namespace
}  // namespace scurry
