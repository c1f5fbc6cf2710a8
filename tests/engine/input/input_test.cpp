// The pointer and key state the game reads, and the system that feeds it each frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "tests/support/pointer_state.h"

namespace scurry {
namespace {

using test_support::expectPointer;
using test_support::PointerState;

// One call on Input, kept as data so that the cases below can list whole frames of them.
struct PointerOp {
    enum Kind { Press, Move, Release } kind;
    Vec2 position;
};

struct PointerCase {
    const char* name;
    /// What the source does in each frame, one list per frame.
    std::vector<std::vector<PointerOp>> frames;
    /// The state after each frame.
    std::vector<PointerState> expected;
};

TEST(Input, PointerFlagsFollowPressesAndReleasesFrameByFrame) {
    using enum PointerOp::Kind;
    // The three flags in each expected state are down, up and held. Down and up tell what happened
    // within the frame and can both be true; held is the state at its end. Releasing and pressing
    // again in one frame therefore sets all three, with the position of the last press.
    const std::vector<PointerCase> cases = {
        {"press, then a frame without events",
         {{{Press, {10, 20}}}, {}},
         {{true, false, true, {10, 20}}, {false, false, true, {10, 20}}}},
        {"press, release a frame later, then a quiet frame",
         {{{Press, {10, 20}}}, {{Release, {30, 40}}}, {}},
         {{true, false, true, {10, 20}}, {false, true, false, {30, 40}}, {false, false, false, {30, 40}}}},
        {"tap: press and release in one frame",
         {{{Press, {5, 5}}, {Release, {6, 7}}}, {}},
         {{true, true, false, {6, 7}}, {false, false, false, {6, 7}}}},
        {"move while held",
         {{{Press, {1, 1}}}, {{Move, {50, 60}}}},
         {{true, false, true, {1, 1}}, {false, false, true, {50, 60}}}},
        {"move without a press only moves", {{{Move, {7, 8}}}}, {{false, false, false, {7, 8}}}},
        {"a second press while held is ignored, position and all",
         {{{Press, {1, 1}}, {Press, {9, 9}}}, {{Press, {9, 9}}}},
         {{true, false, true, {1, 1}}, {false, false, true, {1, 1}}}},
        {"a release without a press is ignored, position and all",
         {{{Release, {3, 3}}}},
         {{false, false, false, {0, 0}}}},
        {"release and press again in one frame",
         {{{Press, {1, 1}}}, {{Release, {2, 2}}, {Press, {4, 4}}}},
         {{true, false, true, {1, 1}}, {true, true, true, {4, 4}}}},
    };
    for (const PointerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop below indexes expected by frame, so a case with too few states must stop here.
        ASSERT_EQ(c.frames.size(), c.expected.size());
        // A new Input for each case starts with nothing held and the pointer at (0, 0), which the
        // case of the ignored release relies on.
        Input input;
        for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame + 1));
            // Comes before the frame's events because it clears down and up, while held and the
            // position carry over. After the events it would wipe out what they had just set.
            input.beginFrame();
            for (const PointerOp& op : c.frames[frame]) {
                switch (op.kind) {
                    case Press:
                        input.pressPointer(op.position);
                        break;
                    case Move:
                        input.movePointer(op.position);
                        break;
                    case Release:
                        input.releasePointer(op.position);
                        break;
                }
            }
            expectPointer(input, c.expected[frame]);
        }
    }
}

// Keys have no release: a press counts until the next beginFrame. Names are compared exactly, so
// "space" does not find "Space".
TEST(Input, KeysAreDownForTheFrameTheyWentDownIn) {
    Input input;
    input.beginFrame();
    input.pressKey("Space");
    input.pressKey("A");
    EXPECT_TRUE(input.keyDown("Space"));
    EXPECT_TRUE(input.keyDown("A"));
    EXPECT_FALSE(input.keyDown("B"));
    EXPECT_FALSE(input.keyDown("space"));
    input.beginFrame();
    EXPECT_FALSE(input.keyDown("Space"));
    EXPECT_FALSE(input.keyDown("A"));
}

TEST(Input, KeyNamesAreExactlyTheDocumentedOnes) {
    for (const char* name : {"Space", "A", "Z", "0", "9", "F1", "F9", "F10", "F12", "Escape", "Return", "Tab",
                             "Backspace", "Left", "Right", "Up", "Down"}) {
        EXPECT_TRUE(isKeyName(name)) << name;
    }
    // Near misses: other letter case, function keys outside 1 to 12, a leading zero, a trailing
    // space, and common names for keys that are called something else here, such as Enter for
    // Return.
    for (const char* name :
         {"", "a", "space", "F0", "F13", "F01", "F1 ", "AB", "Enter", "Esc", "Shift", " "}) {
        EXPECT_FALSE(isKeyName(name)) << '"' << name << '"';
    }
}

/// Counts polls and remembers what the input looked like when each began.
class ProbeSource : public InputSource {
public:
    void poll(Input& input, double time) override {
        ++polls;
        // Read before this poll makes its own tap, so it shows the state the system hands over.
        // The tap below leaves the down flag set, which would be seen here in the next frame if it
        // were not cleared.
        sawDownAtStart = input.pointerDown();
        lastTime = time;
        input.pressPointer(Vec2(1, 2));
        input.releasePointer(Vec2(1, 2));
    }
    int polls = 0;
    bool sawDownAtStart = false;
    double lastTime = -1.0;
};

TEST(InputSystem, StartsEachFrameThenPollsItsSourceWithTheFramesTime) {
    Engine engine(1, false);
    Input input;
    // Constructing the system is enough to join the engine's frame loop; no addSystem call is
    // needed.
    InputSystem system(engine, input);
    ProbeSource source;
    system.setSource(&source);
    engine.frame(0.25f);
    engine.frame(0.25f);
    EXPECT_EQ(source.polls, 2);
    EXPECT_FALSE(source.sawDownAtStart) << "the last frame's tap is forgotten before the source runs";
    // The source gets the time at the end of the frame: two frames of 0.25 s give 0.5, not the
    // 0.25 at which the second one began.
    EXPECT_DOUBLE_EQ(source.lastTime, 0.5);
    EXPECT_TRUE(input.pointerDown());

    // Even without a source the system still begins the frame on the input. Otherwise the tap of
    // the second frame would stay down for good.
    system.setSource(nullptr);
    engine.frame(0.25f);
    EXPECT_FALSE(input.pointerDown()) << "without a source, a frame has no input";
}

TEST(InputSystem, ProvidesTheInputWhileItLivesAndLeavesTheFrameLoopWhenGone) {
    Engine engine(1, false);
    Input input;
    ProbeSource source;
    {
        // The inner block destroys the system while the engine and the input live on, so the
        // effect of its removal can be seen.
        InputSystem system(engine, input);
        system.setSource(&source);
        EXPECT_EQ(engine.services().find<Input>(), &input);
        engine.frame(0.1f);
    }
    EXPECT_EQ(engine.services().find<Input>(), nullptr);
    // This frame runs with the system gone. The poll count stays at 1, so the engine no longer
    // calls it.
    engine.frame(0.1f);
    EXPECT_EQ(source.polls, 1);
}

}  // namespace
}  // namespace scurry
