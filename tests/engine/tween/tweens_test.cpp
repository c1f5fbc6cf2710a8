/*
 * Drives tweens through an engine's frames and checks the scales, colours and numbers they write
 * at chosen times. A test builds a tween or a sequence, advances the game clock with runTo or
 * runFor, and compares the target with the eased fraction worked out by hand. Looping, nested
 * steps, killing, pausing and the death of a target are covered this way. The clock is shared
 * within a test and does not go back, so cases run in a loop measure time from the moment their
 * tween was made.
 */
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/render_components.h"
#include "tests/support/vector_near.h"

namespace scurry {
namespace {

// Most sample times are multiples of this step, so a frame ends on them. Times that are not, such
// as a 0.52 s step, are chosen to make a frame straddle a boundary.
constexpr float kFrame = 0.05f;
constexpr float kTolerance = 1e-4f;

using test_support::near;

class TweensTest : public testing::Test {
protected:
    /// Frames of kFrame until the game clock reads `seconds`; tweens made at 0 have run that long.
    void runTo(double seconds) {
        // The slack absorbs rounding in the summed frame times. Without it, a clock reading a hair
        // under 0.15 after three frames would run a fourth and put every sample one frame late.
        while (engine.time().time < seconds - 1e-4) {
            engine.frame(kFrame);
        }
    }
    void runFor(double seconds) { runTo(engine.time().time + seconds); }
    // Makes a new object on each call, so two renderers from here do not share a target.
    MeshRenderer& renderer(Vec4 color) {
        auto& made = scene.createObject("Coloured").addComponent<MeshRenderer>();
        made.material().color = color;
        return made;
    }

    // Comes first because tweens and scene are both initialised from it; being destroyed last, it
    // also outlives tweens.
    Engine engine{1, false};
    Tweens tweens{engine};
    Scene& scene = engine.createEmptyScene("Test");
};

TEST(EasingTest, CurvesAtKnownPoints) {
    struct Point {
        Ease ease;
        float t;
        float expected;
    };
    // Worked values: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, InOutQuad at 0.25 is 2 * 0.25 *
    // 0.25 = 0.125, and InOutSine at 0.2 is (1 - cos 36°) / 2 = 0.0954915.
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InSine, 0.5f, 0.2928932f},    {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.2f, 0.0954915f}, {Ease::InOutSine, 0.5f, 0.5f},
    };
    for (const Point& point : points) {
        EXPECT_NEAR(applyEase(point.ease, point.t), point.expected, 1e-6f)
            << "ease " << static_cast<int>(point.ease) << " at " << point.t;
    }
    // Every curve must begin at 0 and end at 1, otherwise a target would jump when a pass ends or
    // turns round.
    for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InSine, Ease::OutSine,
                      Ease::InOutSine}) {
        EXPECT_NEAR(applyEase(ease, 0.0f), 0.0f, 1e-6f) << static_cast<int>(ease);
        EXPECT_NEAR(applyEase(ease, 1.0f), 1.0f, 1e-6f) << static_cast<int>(ease);
    }
}

// The start panel's pulse (relative, growing y by 0.2) and the marker's (absolute, to 0.2): one OutQuad
// step of 0.3 s and a zero wait, looping back and forth; the step's own endless loop does not count.
TEST_F(TweensTest, ScaleStepSequencePulsesBackAndForth) {
    // given is what the tween is handed and end is the scale it should reach from a start of 1.
    // They differ for the relative setup, where 0.2 is added and y ends at 1.2.
    struct Setup {
        const char* name;
        bool relative;
        Vec3 given;
        Vec3 end;
    };
    const Setup setups[] = {
        {"panel", true, Vec3(0.0f, 0.2f, 0.0f), Vec3(1.0f, 1.2f, 1.0f)},
        {"marker", false, Vec3(0.2f), Vec3(0.2f)},
    };
    // Time since the sequence was made, and how far along the step is (OutQuad of 0.5 is 0.75).
    const std::pair<double, float> samples[] = {{0.15, 0.75f}, {0.3, 1.0f},   {0.45, 0.75f},
                                                {0.6, 0.0f},   {0.75, 0.75f}, {0.9, 1.0f}};
    for (const Setup& setup : setups) {
        SCOPED_TRACE(setup.name);
        Transform& target = scene.createObject(setup.name).transform();
        // The second setup begins after the first has used up part of the clock, so its samples
        // count from here.
        const double made = engine.time().time;
        // No ease is set, so the OutQuad values expected below also pin down the default.
        TweenHandle step = setup.relative ? tweens.scaleBy(target, setup.given, 0.3f)
                                          : tweens.scaleTo(target, setup.given, 0.3f);
        TweenHandle pulse = tweens.sequence()
                                .append(step.setLoops(-1, LoopType::Yoyo))
                                .appendInterval(0.0f)
                                .setLoops(-1, LoopType::Yoyo)
                                .setRelative(setup.relative);
        for (auto [time, along] : samples) {
            runTo(made + time);
            // At 0.15 s the fraction is 0.75, so the panel's y is 1 + 0.2 * 0.75 = 1.15 and the
            // marker's scale is 1 - 0.8 * 0.75 = 0.4.
            EXPECT_TRUE(near(target.localScale(), Vec3(1.0f) + (setup.end - Vec3(1.0f)) * along)) << time;
        }
        // The last sample sits on a turning point. Moving 0.1 s on puts the scale between its two
        // ends, so a jump to either one on the kill would be noticed.
        runFor(0.1);
        const Vec3 held = target.localScale();
        pulse.kill(true);
        EXPECT_FALSE(pulse.isActive());
        // A step belongs to its sequence once appended, and its own handle goes dead with it.
        EXPECT_FALSE(step.isActive());
        runFor(0.5);
        EXPECT_EQ(target.localScale(), held) << "endless: completing is only stopping";
    }
}

// A coin's pulse; a second one on the same material, built into the same handle, and killed again.
TEST_F(TweensTest, ColourPulsesRunSideBySideAndKillingOneLeavesTheOther) {
    const Vec4 base(0.2f, 0.3f, 0.4f, 0.5f);
    MeshRenderer& coin = renderer(base);
    // Builds a separate sequence on each call. Being relative, it adds up to 1 to each channel of
    // whatever colour it finds at its start.
    auto pulse = [&] {
        return tweens.sequence()
            .append(tweens.colorTo(coin, Vec4(1.0f), 0.5f).setEase(Ease::InOutSine))
            .setLoops(-1, LoopType::Yoyo)
            .setRelative(true);
    };
    const TweenHandle first = pulse();
    // Half a second per pass: 0.1 s is 0.2 of the way, eased to 0.0954915, and 1.1 s is the same
    // point in the third pass.
    const std::pair<double, float> samples[] = {{0.1, 0.0954915f}, {0.25, 0.5f}, {0.5, 1.0f},
                                                {0.75, 0.5f},      {1.0, 0.0f},  {1.1, 0.0954915f}};
    for (auto [time, along] : samples) {
        runTo(time);
        EXPECT_TRUE(near(coin.material().color, base + Vec4(along))) << time;
    }

    TweenHandle handle = first;
    // Assigning redirects the handle and does not stop the tween it named before; the first pulse
    // plays on.
    handle = pulse();
    runTo(1.3);
    // The first pulse alone would stand at 0.6 of its third pass, 0.3 s out of 0.5 s. The second
    // began from the colour at 1.1 s, so its result differs.
    EXPECT_FALSE(near(coin.material().color, base + Vec4(applyEase(Ease::InOutSine, 0.6f))))
        << "the later pulse writes last";
    const Vec4 held = coin.material().color;
    handle.kill();
    // A plain kill leaves the last written colour in place; the surviving pulse takes over at the
    // next frame.
    EXPECT_EQ(coin.material().color, held);
    EXPECT_FALSE(handle.isActive());
    EXPECT_TRUE(first.isPlaying());
    runTo(1.35);
    EXPECT_TRUE(near(coin.material().color, base + Vec4(applyEase(Ease::InOutSine, 0.7f))))
        << "only the first pulse moves it now";
}

// A pulse over three objects: each brightens in turn; the backward pass returns the last one first.
TEST_F(TweensTest, ColourStepsTakeTurnsAndYoyoBacksOutLastFirst) {
    std::vector<MeshRenderer*> objects;
    std::vector<Vec4> bases;
    // The chained calls change the tween behind the handle, so the loop can keep appending without
    // storing what append returns.
    TweenHandle pulse = tweens.sequence();
    for (int i = 0; i < 3; ++i) {
        // The reds differ, 0.1, 0.2 and 0.3, so a step that used another object's start would be
        // caught.
        bases.emplace_back(0.1f * static_cast<float>(i + 1), 0.2f, 0.3f, 0.4f);
        objects.push_back(&renderer(bases.back()));
        pulse.append(tweens.colorTo(*objects.back(), Vec4(0.1f), 0.5f).setEase(Ease::InOutSine));
    }
    pulse.setLoops(-1, LoopType::Yoyo).setRelative(true);

    struct Sample {
        double time;
        float along[3];
    };
    // A pass lasts 1.5 s, and on the way back time t mirrors 3 - t: at 1.75 s the state is that of
    // 1.25 s, with the third object half lit. From 3 s on the forward pass repeats.
    const Sample samples[] = {
        {0.25, {0.5f, 0, 0}}, {0.5, {1, 0, 0}},     {0.75, {1, 0.5f, 0}}, {1.25, {1, 1, 0.5f}},
        {1.5, {1, 1, 1}},     {1.75, {1, 1, 0.5f}}, {2.25, {1, 0.5f, 0}}, {2.75, {0.5f, 0, 0}},
        {3.0, {0, 0, 0}},     {3.25, {0.5f, 0, 0}},
    };
    for (const Sample& sample : samples) {
        runTo(sample.time);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(near(objects[i]->material().color, bases[i] + Vec4(0.1f * sample.along[i])))
                << "object " << i << " at " << sample.time;
        }
        if (sample.time == 0.5) {
            // The last object's turn comes at 1 s: its start is read then, not when the pulse was made.
            bases[2] = Vec4(0.9f, 0.8f, 0.7f, 0.6f);
            // Changed while the first pass is still on the second object. The later samples,
            // including the way back, must be measured from this new colour.
            objects[2]->material().color = bases[2];
        }
    }
}

TEST_F(TweensTest, RestartingSequenceRewindsEveryStepAndFinishes) {
    MeshRenderer& a = renderer(Vec4(0.0f));
    MeshRenderer& b = renderer(Vec4(0.0f));
    TweenHandle sequence = tweens.sequence()
                               .append(tweens.colorTo(a, Vec4(1.0f), 0.5f).setEase(Ease::Linear))
                               .append(tweens.colorTo(b, Vec4(1.0f), 0.5f).setEase(Ease::Linear))
                               .setLoops(2, LoopType::Restart);
    // At 1.25 s the second pass is 0.25 s old: the first step is halfway again and the second is
    // back at its start, although its turn has not come yet.
    const std::tuple<double, float, float> samples[] = {
        {0.75, 1.0f, 0.5f}, {1.25, 0.5f, 0.0f}, {2.0, 1.0f, 1.0f}};
    for (auto [time, alongA, alongB] : samples) {
        runTo(time);
        EXPECT_TRUE(near(a.material().color, Vec4(alongA))) << time;
        EXPECT_TRUE(near(b.material().color, Vec4(alongB))) << time;
    }
    // Two passes of 1 s are over at 2 s, and the finished sequence is removed without a kill.
    EXPECT_FALSE(sequence.isActive());
    EXPECT_EQ(tweens.activeCount(), 0);
}

// Two steps on one scale: the second starts from where the first ended, and going back the first
// takes over from the second.
TEST_F(TweensTest, StepsOnOneTargetHandOverInBothDirections) {
    // 0.52 s steps, so that frames of 0.05 s cross from one step into the other.
    constexpr float kStep = 0.52f;
    Transform& target = scene.createObject("Target").transform();
    const Vec3 by(1.0f, 0.0f, 0.0f);
    // Each step adds 1 to x, so the first runs from 1 to 2 and the second from 2 to 3. Had both
    // read their start when they were made, x would not get past 2.
    TweenHandle sequence = tweens.sequence()
                               .append(tweens.scaleBy(target, by, kStep).setEase(Ease::Linear))
                               .append(tweens.scaleBy(target, by, kStep).setEase(Ease::Linear))
                               .setLoops(2, LoopType::Yoyo);
    // The backward pass at time t is the forward one at 2 * 1.04 - t.
    const std::pair<double, float> samples[] = {{0.25, 1.0f + 0.25f / kStep},
                                                {0.8, 2.0f + 0.28f / kStep},
                                                {1.3, 2.0f + 0.26f / kStep},
                                                {1.6, 1.0f + 0.48f / kStep},
                                                {2.1, 1.0f}};
    for (auto [time, x] : samples) {
        runTo(time);
        EXPECT_NEAR(target.localScale().x, x, kTolerance) << time;
    }
    EXPECT_FALSE(sequence.isActive());
}

TEST_F(TweensTest, LoopsOfASingleTween) {
    struct Case {
        int loops;
        LoopType type;
        double time;
        float expected;
        bool active;
    };
    // A pass takes 1 s and runs from 0 to 1. A yoyo at 1.25 s is a quarter of the way back, at
    // 0.75. Finished yoyos rest where their last pass ends: at 0 after two passes, and at 1 after
    // an odd number.
    const Case cases[] = {
        {1, LoopType::Restart, 0.5, 0.5f, true},    {1, LoopType::Restart, 1.5, 1.0f, false},
        {-1, LoopType::Restart, 1.25, 0.25f, true}, {-1, LoopType::Yoyo, 1.25, 0.75f, true},
        {-1, LoopType::Yoyo, 2.25, 0.25f, true},    {2, LoopType::Yoyo, 2.5, 0.0f, false},
        {3, LoopType::Restart, 3.5, 1.0f, false},   {3, LoopType::Yoyo, 2.25, 0.25f, true},
    };
    MeshRenderer& owner = renderer(Vec4(1.0f));
    for (const Case& c : cases) {
        // Starts outside the range from 0 to 1, so a setter that was not called cannot look like a
        // result.
        float value = -1.0f;
        const double made = engine.time().time;
        TweenHandle tween = tweens.value(owner, 0.0f, 1.0f, 1.0f, [&value](float v) { value = v; })
                                .setEase(Ease::Linear)
                                .setLoops(c.loops, c.type);
        runTo(made + c.time);
        EXPECT_NEAR(value, c.expected, kTolerance) << c.loops << " loops, at " << c.time;
        EXPECT_EQ(tween.isActive(), c.active) << c.loops << " loops, at " << c.time;
        // The endless cases are still running and write into value, which goes out of scope at the
        // end of this round.
        tween.kill();
    }
}

TEST_F(TweensTest, KillStopsWhereItIsAndCompletingJumpsToTheEndOfTheLastPass) {
    using Make = std::function<TweenHandle(Tweens&, Transform&)>;
    // Returns a recipe instead of a tween, so that the tween is made when its case runs. loops and
    // type are captured by value because the recipe outlives this call.
    auto toTwo = [](int loops, LoopType type) -> Make {
        return [=](Tweens& t, Transform& target) {
            return t.scaleTo(target, Vec3(2.0f, 1.0f, 1.0f), 1.0f)
                .setEase(Ease::Linear)
                .setLoops(loops, type);
        };
    };
    struct Case {
        const char* name;
        Make make;
        double killAt;
        bool complete;
        float expectedX;
    };
    // Completing goes to the end of the last pass, not of the current one: three yoyo passes
    // killed at 1.25 s, on the way back, still finish at 2. An endless tween has no last pass, so
    // it stays at 1.75.
    const Case cases[] = {
        {"plain kill", toTwo(1, LoopType::Restart), 0.25, false, 1.25f},
        {"completed", toTwo(1, LoopType::Restart), 0.25, true, 2.0f},
        {"completed before its first run", toTwo(1, LoopType::Restart), 0.0, true, 2.0f},
        {"two yoyo passes end at the start", toTwo(2, LoopType::Yoyo), 0.25, true, 1.0f},
        {"three yoyo passes, killed going back", toTwo(3, LoopType::Yoyo), 1.25, true, 2.0f},
        {"restarting passes", toTwo(2, LoopType::Restart), 1.25, true, 2.0f},
        {"endless: completing only stops", toTwo(-1, LoopType::Yoyo), 1.25, true, 1.75f},
        {"relative tween",
         [](Tweens& t, Transform& target) {
             return t.scaleTo(target, Vec3(2.0f, 0.0f, 0.0f), 1.0f).setRelative(true);
         },
         0.5, true, 3.0f},
        {"sequence never run: its steps read their starts in order",
         [](Tweens& t, Transform& target) {
             // The steps have not run when the kill comes, so completing must play them in order:
             // 1 to 2, then 2 to 3. Reading both starts at once would end at 2.
             return t.sequence()
                 .append(t.scaleBy(target, Vec3(1.0f, 0.0f, 0.0f), 0.5f))
                 .append(t.scaleBy(target, Vec3(1.0f, 0.0f, 0.0f), 0.5f));
         },
         0.0, true, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& target = scene.createObject(c.name).transform();
        const double made = engine.time().time;
        TweenHandle tween = c.make(tweens, target);
        // A killAt of 0 runs no frame, so the tween is killed before its first update.
        runTo(made + c.killAt);
        tween.kill(c.complete);
        EXPECT_FALSE(tween.isActive());
        EXPECT_NEAR(target.localScale().x, c.expectedX, kTolerance);
        // A second is as long as the longest single pass here, time enough for a tween that
        // survived to move the target.
        runFor(1.0);
        EXPECT_NEAR(target.localScale().x, c.expectedX, kTolerance) << "nothing moves after a kill";
    }
}

TEST_F(TweensTest, PauseHoldsAndPlayResumes) {
    MeshRenderer& owner = renderer(Vec4(1.0f));
    float value = 0.0f;
    TweenHandle tween =
        tweens.value(owner, 0.0f, 1.0f, 1.0f, [&value](float v) { value = v; }).setEase(Ease::Linear);
    // A quarter of the 1 s tween has played when it is paused.
    runTo(0.25);
    tween.pause();
    EXPECT_FALSE(tween.isPlaying());
    EXPECT_TRUE(tween.isActive());
    runTo(0.75);
    // Half a second went by on the clock and must not count for the tween.
    EXPECT_NEAR(value, 0.25f, kTolerance);
    tween.play();
    EXPECT_TRUE(tween.isPlaying());
    runTo(1.0);
    // 0.25 s before the pause and 0.25 s after it make 0.5. Had the paused time counted, the value
    // would be 1.
    EXPECT_NEAR(value, 0.5f, kTolerance);
}

/// Starts a tween from its first update, as game components do.
class Starter : public Component {
public:
    void update() override {
        // A default handle is inactive, so the first update starts the tween. Later updates leave
        // it alone while it runs and would start another once it had ended.
        if (!tween.isActive()) {
            // Passing *this ties the tween to this component, whose member the callback writes to.
            tween = Tweens::of(engine())
                        ->value(*this, 0.0f, 1.0f, 1.0f, [this](float v) { seen = v; })
                        .setEase(Ease::Linear);
        }
    }
    TweenHandle tween;
    float seen = -1.0f;
};

TEST_F(TweensTest, FirstRunReadsTheStartAndAlreadyMovesByItsFrame) {
    Transform& target = scene.createObject("Target").transform();
    tweens.scaleTo(target, Vec3(3.0f), 1.0f).setEase(Ease::Linear);
    // Changed after the tween was made but before its first frame. A quarter of the way from 2 to
    // 3 is 2.25; a start read at creation would give 1.5.
    target.setLocalScale(Vec3(2.0f));
    engine.frame(0.25f);
    EXPECT_TRUE(near(target.localScale(), Vec3(2.25f))) << "from the scale at the first run";

    Starter& starter = scene.createObject("Starter").addComponent<Starter>();
    // Tweens advance after the components' updates, so one made during update has already moved by
    // this frame's 0.25 s when the frame ends.
    engine.frame(0.25f);
    EXPECT_NEAR(starter.seen, 0.25f, kTolerance) << "made in update, moved in the same frame";
}

TEST_F(TweensTest, EmptySequencesDoNoHarm) {
    // A pass here takes no time, so an endless loop must not be stepped pass by pass within a
    // frame: that would not finish. The finite one has nothing left to do and ends by itself.
    TweenHandle endless = tweens.sequence().setLoops(-1, LoopType::Yoyo);
    TweenHandle waitOfNothing = tweens.sequence().appendInterval(0.0f).setLoops(-1, LoopType::Restart);
    TweenHandle finite = tweens.sequence().setLoops(3, LoopType::Yoyo);
    runTo(0.5);
    EXPECT_TRUE(endless.isActive());
    EXPECT_TRUE(waitOfNothing.isActive());
    EXPECT_FALSE(finite.isActive());
}

TEST_F(TweensTest, NothingIsWrittenIntoAnObjectInTheFrameItIsDestroyedIn) {
    SceneObject& doomed = scene.createObject("Doomed");
    MeshRenderer& doomedRenderer = doomed.addComponent<MeshRenderer>();
    std::vector<float> written;
    // Owned by the component it is given, with a callback that records each write, so even a
    // single late write can be counted.
    const TweenHandle owned =
        tweens.value(doomedRenderer, 0.0f, 1.0f, 1.0f, [&written](float v) { written.push_back(v); });
    const TweenHandle scaled = tweens.scaleTo(doomed.transform(), Vec3(2.0f), 1.0f);
    runTo(0.25);
    // Taken before destroy, so writes in the object's final frame would raise the count.
    const std::size_t writesBefore = written.size();
    doomed.destroy();
    engine.frame(kFrame);  // still in the scene for this frame's advance, removed at its end
    EXPECT_EQ(written.size(), writesBefore);
    EXPECT_FALSE(owned.isActive());
    EXPECT_FALSE(scaled.isActive());
}

TEST_F(TweensTest, TweensDieWithWhatTheyDriveAndDeadHandlesAreHarmless) {
    SceneObject& doomed = scene.createObject("Doomed");
    SceneObject& kept = scene.createObject("Kept");
    MeshRenderer& doomedRenderer = doomed.addComponent<MeshRenderer>();
    float value = 0.0f;
    const TweenHandle alone = tweens.scaleTo(doomed.transform(), Vec3(2.0f), 1.0f);
    const TweenHandle owned =
        tweens.value(doomedRenderer, 0.0f, 1.0f, 1.0f, [&value](float v) { value = v; });
    // Drives two objects in turn. After a quarter of a second it is still on the one that is kept,
    // so it has to end because of a target it has not reached yet.
    const TweenHandle together = tweens.sequence()
                                     .append(tweens.scaleTo(kept.transform(), Vec3(2.0f), 1.0f))
                                     .append(tweens.colorTo(doomedRenderer, Vec4(0.0f), 1.0f))
                                     .setLoops(-1, LoopType::Yoyo);
    runTo(0.25);
    doomed.destroy();
    engine.frame(kFrame);  // the object goes at the end of this frame
    // Read after the frame in which the object goes, so from here on the scale must stand still.
    const Vec3 keptScale = kept.transform().localScale();
    const float heldValue = value;
    // Takes the clock past 1 s, by when the tweens would have reached their ends had they
    // survived.
    runFor(0.75);
    for (const TweenHandle& handle : {alone, owned, together}) {
        EXPECT_FALSE(handle.isActive());
        // Control and building calls on a dead handle do nothing, including appending another dead
        // one. Completing must not write an end value either, as the two comparisons below
        // confirm.
        handle.kill(true);
        handle.pause();
        handle.play();
        handle.setLoops(2).setEase(Ease::Linear).setRelative().appendInterval(1.0f).append(alone);
        EXPECT_FALSE(handle.isPlaying());
    }
    EXPECT_EQ(value, heldValue);
    EXPECT_EQ(kept.transform().localScale(), keptScale) << "a sequence dies with any of its targets";

    // A handle that was not given a tween behaves like a dead one.
    const TweenHandle none;
    none.kill();
    none.pause();
    EXPECT_FALSE(none.isActive());

    const TweenHandle live = tweens.scaleTo(kept.transform(), Vec3(3.0f), 1.0f);
    // Kept for the end, because making a new scene ends the old one along with the objects used
    // above.
    engine.createEmptyScene("Next");
    EXPECT_FALSE(live.isActive()) << "every tween dies with its scene";
    EXPECT_EQ(tweens.activeCount(), 0);
}

}  // namespace
}  // namespace scurry
