// Input scripts: when their events reach the game, and which scripts are refused and why.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

/// What a component saw of the input in one frame's update.
struct Seen {
    // Counted from 1: ScriptedRun::frame() turns a frame number into an index by subtracting one.
    long frame;
    bool down;
    bool up;
    bool held;
    // The position is recorded whether or not the pointer is down, so tests read it from the frame
    // in which the event landed.
    Vec2 position;
    bool space;
    bool a;
};

/// Reads the input the way game components do: from the engine's services, during update.
class InputWatcher : public Component {
public:
    // Keeps only a reference, so the vector has to outlive every update; ScriptedRun owns both it
    // and the engine that runs the watcher.
    explicit InputWatcher(std::vector<Seen>& seen) : seen_(seen) {}
    void update() override {
        const Input* input = engine().services().find<Input>();
        // A failed ASSERT returns from update() before the pointer is used. That frame then leaves
        // no entry in seen_, and later frame numbers no longer match their indexes.
        ASSERT_NE(input, nullptr);
        seen_.push_back(Seen{engine().time().frameCount, input->pointerDown(), input->pointerUp(),
                             input->pointerHeld(), input->pointerPosition(), input->keyDown("Space"),
                             input->keyDown("A")});
    }

private:
    std::vector<Seen>& seen_;
};

// Runs a real Engine with a parsed script as the source of its InputSystem and an InputWatcher in
// the scene. A test constructs it with the script's text, calls run() to advance frames, then
// looks at what was seen through downFrames() and frame(). A script that fails to parse is
// reported as a test failure and leaves the system without a source.
class ScriptedRun {
public:
    explicit ScriptedRun(std::string_view script) {
        std::string error;
        auto parsed = ScriptedInput::parse(script, "input.json", error);
        EXPECT_TRUE(parsed) << error;
        if (parsed) {
            // The script moves into the member before its address is taken: the system is given a
            // pointer, and the local `parsed` is gone when the constructor returns.
            script_.emplace(std::move(*parsed));
            system_.setSource(&*script_);
        }
        // The watcher is added before any frame runs, so seen_ gets its first entry from frame 1.
        engine_.createEmptyScene("test").createObject("watcher").addComponent<InputWatcher>(seen_);
    }

    /// Runs `count` frames of `deltaTime` and returns what the watcher saw in each.
    const std::vector<Seen>& run(int count, float deltaTime = 1 / 60.0f) {
        // The log is never cleared, so a second call appends its frames and the returned vector
        // holds those of both calls.
        for (int i = 0; i < count; ++i) {
            engine_.frame(deltaTime);
        }
        return seen_;
    }

    /// The frames whose update saw the pointer go down.
    std::vector<long> downFrames() const {
        // Returns every frame with the flag set, not just the first, so comparing the whole list
        // also proves that no press was repeated or came early.
        std::vector<long> frames;
        for (const Seen& s : seen_) {
            if (s.down) {
                frames.push_back(s.frame);
            }
        }
        return frames;
    }

    // Frame 30 is at index 29. A number that has not been run makes at() throw, and so does 0,
    // which becomes a huge index after the cast.
    const Seen& frame(long number) const { return seen_.at(static_cast<std::size_t>(number - 1)); }
    // Valid only if the script parsed; otherwise the optional is empty and must not be
    // dereferenced.
    const ScriptedInput& script() const { return *script_; }

private:
    // Declaration order matters here: system_ is constructed from engine_ and input_, so both must
    // be declared above it.
    Engine engine_{1, false};
    Input input_;
    InputSystem system_{engine_, input_};
    std::optional<ScriptedInput> script_;
    std::vector<Seen> seen_;
};

std::string pressAt(double t) {
    return R"([{"t": )" + std::to_string(t) + R"(, "pointer": "down", "x": 100, "y": 200}])";
}

TEST(ScriptedInput, AnEventLandsInTheFirstFrameWhoseEndReachesItsTime) {
    struct Case {
        const char* name;
        double t;
        float deltaTime;
        // The one frame expected to see the press.
        long frame;
    };
    // The expected frame is the time divided by the frame length, rounded up, and at least 1.
    // 0.501 s at 60 fps is 30.06 frames, hence 31; 1.0 s in frames of 0.3 s is 3.33, hence 4, as
    // the third frame ends at 0.9.
    const std::vector<Case> cases = {
        {"0.5 s at 60 fps: frame 30 ends at 0.5, frame 29 before it", 0.5, 1 / 60.0f, 30},
        {"a little after a frame's end waits for the next", 0.501, 1 / 60.0f, 31},
        {"t = 0 lands in the first frame", 0.0, 1 / 60.0f, 1},
        // 25 frames of 0.02f add up to a hair under 0.5.
        {"a frame ending a hair short still reaches t", 0.5, 0.02f, 25},
        {"long frames", 1.0, 0.3f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRun run(pressAt(c.t));
        // The five extra frames give a repeated press the chance to show up, and make sure that
        // the frame after the press exists for the check of `held`.
        run.run(static_cast<int>(c.frame) + 5, c.deltaTime);
        EXPECT_EQ(run.downFrames(), std::vector<long>{c.frame});
        EXPECT_EQ(run.frame(c.frame).position, Vec2(100, 200));
        // Nothing in the script releases the pointer, so it stays held in the frame after the
        // press.
        EXPECT_TRUE(run.frame(c.frame + 1).held);
    }
}

// At 60 fps the times 0.1, 0.15 and 0.2 fall at the ends of frames 6, 9 and 12. The last two
// events share frame 12, where swapping them would leave the pointer released at (50, 60).
TEST(ScriptedInput, EventsOfOneFrameApplyInFileOrder) {
    ScriptedRun run(R"([
        {"t": 0.1, "pointer": "down", "x": 10, "y": 20},
        {"t": 0.15, "pointer": "move", "x": 30, "y": 40},
        {"t": 0.2, "pointer": "up", "x": 50, "y": 60},
        {"t": 0.2, "pointer": "down", "x": 70, "y": 80}
    ])");
    // One frame more than the script needs, to show that the flags of frame 12 are gone in frame
    // 13.
    run.run(13);
    EXPECT_EQ(run.downFrames(), (std::vector<long>{6, 12}));
    // The move lands on its own in frame 9, between press and release, and changes the position
    // without adding a press to the list above.
    EXPECT_EQ(run.frame(9).position, Vec2(30, 40));
    // Up then down in frame 12: both flags, held again, at the second event's place.
    const Seen& both = run.frame(12);
    EXPECT_TRUE(both.up);
    EXPECT_TRUE(both.held);
    EXPECT_EQ(both.position, Vec2(70, 80));
    // `up` belongs to the frame of the release only; the next frame starts without it.
    EXPECT_FALSE(run.frame(13).up);
    EXPECT_TRUE(run.script().finished());
}

TEST(ScriptedInput, EventsPassedByOneLongFrameAllLandInIt) {
    ScriptedRun run(R"([
        {"t": 0.2, "pointer": "down", "x": 10, "y": 20},
        {"t": 0.4, "pointer": "up", "x": 30, "y": 40},
        {"t": 0.9, "key": "A"},
        {"t": 5.0, "key": "Space"}
    ])");
    // The single frame ends at 1.0 s, past the first three events and well short of the one at 5.0
    // s.
    run.run(1, 1.0f);
    const Seen& first = run.frame(1);
    // Down comes before up here, so both flags are set but the pointer ends the frame released,
    // the reverse of an up followed by a down.
    EXPECT_TRUE(first.down && first.up && !first.held && first.a && !first.space);
    // The count covers pointer and key events alike; the fourth event is still waiting, so the
    // script is not finished.
    EXPECT_EQ(run.script().appliedCount(), 3u);
    EXPECT_FALSE(run.script().finished());
}

TEST(ScriptedInput, ATapIsDownAndUpInOneFrameAndKeysLastOneFrame) {
    ScriptedRun run(R"([
        {"t": 1.0, "pointer": "tap", "x": 270, "y": 100},
        {"t": 1.0, "key": "Space"},
        {"t": 1.0, "key": "A"}
    ])");
    // Sixty frames of 1/60 s reach 1.0 s, and the 61st shows what is left over afterwards.
    run.run(61);
    EXPECT_EQ(run.downFrames(), std::vector<long>{60});
    const Seen& tap = run.frame(60);
    EXPECT_TRUE(tap.up);
    EXPECT_FALSE(tap.held);
    EXPECT_EQ(tap.position, Vec2(270, 100));
    EXPECT_TRUE(tap.space && tap.a);
    const Seen& after = run.frame(61);
    // Neither the tap nor the keys need a release event in the script: all their flags are clear
    // one frame later.
    EXPECT_FALSE(after.down || after.up || after.held || after.space || after.a);
    // Frame 59 ends at about 0.983 s, before the key is due.
    EXPECT_FALSE(run.frame(59).space);
}

TEST(ScriptedInput, ProblemsAreRefusedNamingTheFileAndTheEvent) {
    struct Case {
        const char* name;
        const char* text;
        // The whole expected message. It starts with the name handed to parse(), and events are
        // numbered from 0, so the fourth event is called event 3.
        const char* message;
    };
    // Some scripts have two faults and so pin down which is reported first: with both a numeric
    // key and an "element", the field that does not belong is named, not the bad value.
    const std::vector<Case> cases = {
        {"not a list", R"({"t": 1, "key": "A"})", "input.json: expected a list of events, got an object"},
        {"event not an object", R"([{"t": 1, "key": "A"}, 3])",
         "input.json: event 1: expected an object, got the number 3"},
        {"missing t", R"([{"pointer": "down", "x": 1, "y": 2}])", "input.json: event 0: missing \"t\""},
        {"t not a number", R"([{"t": "1", "key": "A"}])",
         "input.json: event 0: \"t\" must be a number of seconds, got the string \"1\""},
        {"negative t", R"([{"t": -0.5, "key": "A"}])",
         "input.json: event 0: \"t\" must not be negative, got -0.5"},
        {"unknown field", R"([{"t": 1, "pointer": "down", "x": 1, "y": 2, "button": 1}])",
         "input.json: event 0: unknown field \"button\""},
        {"neither pointer nor key", R"([{"t": 1}])", "input.json: event 0: needs \"pointer\" or \"key\""},
        {"both pointer and key", R"([{"t": 1, "pointer": "down", "x": 1, "y": 2, "key": "A"}])",
         "input.json: event 0: has both \"pointer\" and \"key\""},
        {"unknown pointer action",
         R"([{"t": 0, "key": "A"}, {"t": 0, "key": "B"}, {"t": 1, "key": "C"},
             {"t": 1, "pointer": "press", "x": 1, "y": 2}])",
         "input.json: event 3: \"pointer\" must be \"down\", \"move\", \"up\" or \"tap\""},
        {"pointer action not a string", R"([{"t": 1, "pointer": 1, "x": 1, "y": 2}])",
         "input.json: event 0: \"pointer\" must be \"down\", \"move\", \"up\" or \"tap\""},
        {"missing x", R"([{"t": 1, "pointer": "tap", "y": 2}])", "input.json: event 0: missing \"x\""},
        {"missing y", R"([{"t": 1, "pointer": "move", "x": 2}])", "input.json: event 0: missing \"y\""},
        {"y not a number", R"([{"t": 1, "pointer": "up", "x": 1, "y": [2]}])",
         "input.json: event 0: \"y\" must be a number of pixels from -1000000 to 1000000, got a list of 1"},
        {"a position past any screen", R"([{"t": 1, "pointer": "down", "x": 1e300, "y": 0}])",
         "input.json: event 0: \"x\" must be a number of pixels from -1000000 to 1000000, got the number "
         "1e+300"},
        {"the bound is a position, a hair past it is not",
         R"([{"t": 1, "pointer": "down", "x": -1000000, "y": 1000000.5}])",
         "input.json: event 0: \"y\" must be a number of pixels from -1000000 to 1000000, got the number "
         "1000000.5"},
        {"a time too large for a double", R"([{"t": 1e400, "key": "Space"}])",
         "input.json: not valid JSON at line 1, column 8: number overflow parsing '1e400' (numbers must fit "
         "in a double, about ±1.8e308)"},
        {"a key event with a position", R"([{"t": 1, "key": "A", "x": 1}])",
         "input.json: event 0: a key event has no \"x\""},
        {"a field the event cannot have, before a bad value", R"([{"t": 1, "key": 7, "element": 3}])",
         "input.json: event 0: a key event has no \"element\""},
        {"unknown key name", R"([{"t": 1, "key": "Enter"}])",
         "input.json: event 0: unknown key name \"Enter\" "
         "(known: Space, A..Z, 0..9, F1..F12, Escape, Return, Tab, Backspace, Left, Right, Up, Down)"},
        {"key not a string", R"([{"t": 1, "key": 7}])",
         "input.json: event 0: \"key\" must be a key name, got the number 7"},
        {"out of time order", R"([{"t": 2, "key": "A"}, {"t": 2, "key": "B"}, {"t": 1.5, "key": "C"}])",
         "input.json: event 2: \"t\" is 1.5, before event 1's 2 (events go in time order)"},
        {"not JSON", "[\n  {\"t\": 1,, \"key\": \"A\"}\n]",
         "input.json: not valid JSON at line 2, column 11: "
         "syntax error while parsing object key - unexpected ','; expected string literal"},
        {"empty file", "",
         "input.json: not valid JSON at line 1, column 1: "
         "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh string for each case, so a message left by the one before cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(ScriptedInput::parse(c.text, "input.json", error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(ScriptedInput, APointerEventHasAPositionOrNamesACanvasElement) {
    struct Case {
        const char* name;
        // A bare event object; the loop puts the list brackets round it, which is why every
        // refusal speaks of event 0.
        const char* event;
        const char* refusal;  // nullptr: accepted
    };
    const std::vector<Case> cases = {
        {"an element", R"({"t": 1, "pointer": "tap", "element": "Start Button"})", nullptr},
        {"an element and x", R"({"t": 1, "pointer": "down", "element": "Gold", "x": 1})",
         "input.json: event 0: has both \"element\" and \"x\""},
        {"an element and y", R"({"t": 1, "pointer": "up", "y": 1, "element": "Gold"})",
         "input.json: event 0: has both \"element\" and \"y\""},
        {"an element that is not a string", R"({"t": 1, "pointer": "tap", "element": 3})",
         "input.json: event 0: \"element\" must be the name of a canvas element, got the number 3"},
        {"an empty element", R"({"t": 1, "pointer": "tap", "element": ""})",
         "input.json: event 0: \"element\" must be the name of a canvas element, got the string \"\""},
        {"neither a position nor an element", R"({"t": 1, "pointer": "move"})",
         "input.json: event 0: needs \"x\" and \"y\", or \"element\""},
        {"a key event with an element", R"({"t": 1, "key": "A", "element": "Gold"})",
         "input.json: event 0: a key event has no \"element\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto parsed = ScriptedInput::parse("[" + std::string(c.event) + "]", "input.json", error);
        if (c.refusal) {
            EXPECT_FALSE(parsed);
            EXPECT_EQ(error, c.refusal);
            // A refused script leaves no value to look into, so the checks below are for accepted
            // events only.
            continue;
        }
        ASSERT_TRUE(parsed) << error;
        EXPECT_EQ(parsed->file(), "input.json");
        const ScriptedEvent& event = parsed->events().at(0);
        // The name is fixed because just one case is accepted; another accepted case would need
        // its own expected name.
        EXPECT_EQ(event.element, "Start Button");
        // The position is absent rather than (0, 0), which would be a valid place to tap.
        EXPECT_FALSE(event.position);
        // The plain script knows no canvas: it skips the event rather than tap at some default place.
        Input input;
        input.beginFrame();
        // Polled at exactly the event's time, so the event is due and it is the lack of a position
        // that keeps the pointer still.
        parsed->poll(input, 1.0);
        // A skipped event still counts as applied, so it is used up and does not hold back those
        // after it.
        EXPECT_EQ(parsed->appliedCount(), 1u);
        EXPECT_FALSE(input.pointerDown() || input.pointerUp());
    }
}

TEST(ScriptedInput, AnEmptyScriptAndEqualTimesAreAccepted) {
    std::string error;
    EXPECT_TRUE(ScriptedInput::parse("[]", "input.json", error)) << error;
    // Only a time earlier than the previous event's is refused; two events at 1 s are in order.
    // The tap at (0, 0) also shows that zero is a valid coordinate.
    auto same = ScriptedInput::parse(R"([{"t": 1, "key": "A"}, {"t": 1, "pointer": "tap", "x": 0, "y": 0}])",
                                     "input.json", error);
    ASSERT_TRUE(same) << error;
    EXPECT_EQ(same->events().size(), 2u);
}

TEST(ScriptedInput, LoadsAFileAndNamesItsPathInMessages) {
    test_support::TempFolder folder;
    const auto good = folder.write("good.json", R"([{"t": 0, "key": "Space"}])");
    const auto bad = folder.write("bad.json", R"([{"t": 0, "key": "space"}])");
    std::string error;
    auto loaded = ScriptedInput::load(good, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->events().at(0).key, "Space");

    EXPECT_FALSE(ScriptedInput::load(bad, error));
    // rfind with position 0 matches only at the start of the string. The list of known keys that
    // follows the name is left out of the comparison. Key names are case-sensitive: "space" is
    // refused where "Space" loads.
    EXPECT_EQ(error.rfind(bad.string() + ": event 0: unknown key name \"space\"", 0), 0u) << error;
    EXPECT_FALSE(ScriptedInput::load(folder.path() / "missing.json", error));
    // The same string served the failed load before, so equality also shows that the old message
    // is replaced, not added to.
    EXPECT_EQ(error, (folder.path() / "missing.json").string() + ": cannot be read: no such file");
    EXPECT_FALSE(ScriptedInput::load(folder.path(), error));
    EXPECT_EQ(error, folder.path().string() + ": cannot be read: it is a folder, not a file");
}

/// Places pointer events by a field of its own, as a script naming screen elements would.
class OffsetScript : public ScriptedInput {
public:
    using ScriptedInput::ScriptedInput;

protected:
    // Returning nullopt makes poll() skip the event. `raw` holds the event's JSON fields, and at()
    // throws if "x" is absent, so this override suits only events given by position.
    std::optional<Vec2> pointerPosition(const ScriptedEvent& event, const Input& input) override {
        if (event.raw.at("x").get<float>() < 0.0f) {
            return std::nullopt;
        }
        return *event.position + Vec2(0.0f, input.screenSize().y / 2.0f);
    }
};

TEST(ScriptedInput, ASubclassCanPlacePointerEventsAndSkipThoseItCannotPlace) {
    std::string error;
    auto parsed = ScriptedInput::parse(R"([
        {"t": 0, "pointer": "tap", "x": -1, "y": 0},
        {"t": 1, "pointer": "tap", "x": 10, "y": 20}
    ])",
                                       "input.json", error);
    ASSERT_TRUE(parsed) << error;
    // parse() returns the base class, so the subclass is built from the parsed events through the
    // inherited constructor.
    OffsetScript script(parsed->events());
    Input input;
    input.beginFrame();
    // Only the first event is due at 0.0, and its x of -1 makes the override decline it.
    script.poll(input, 0.0);
    EXPECT_FALSE(input.pointerDown());
    input.beginFrame();
    script.poll(input, 1.0);
    EXPECT_TRUE(input.pointerDown());
    // 480 is half the screen height of an Input that nobody has resized, 960, so the tap lands at
    // y = 500.
    EXPECT_EQ(input.pointerPosition(), Vec2(10, 20 + 480));
}

}  // namespace
}  // namespace scurry
