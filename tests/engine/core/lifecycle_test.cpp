// The order in which the engine calls component hooks, and what destroying and activating do.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "tests/support/recording_listener.h"

namespace scurry {
namespace {

using test_support::RecordingListener;

// Checks the order of the engine's calls by having components and systems write into one shared
// list, then comparing that list with the expected one. Tests build a scene, run frames of a
// chosen length and often clear the list between stages, so that it holds only what the last step
// caused. Component hooks come first, then destruction, lookups and scene changes, then the
// systems' place in the frame. The last test stands apart: it checks the ranges, spread and
// repeatability of the random source.
class LifecycleTest : public testing::Test {
protected:
    LifecycleTest() { engine.log().setEcho(false); }
    /// A listener on `object` that writes every hook call into `calls` as "label:hook".
    RecordingListener& record(SceneObject& object, std::string label) {
        return object.addComponent<RecordingListener>(calls, std::move(label), RecordingListener::kHooks);
    }
    Engine engine;
    // Must come after the engine, which makes it. Creating another scene ends this one, so the
    // reference must not be used after that.
    Scene& scene = engine.createEmptyScene("test");
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, HooksRunInTheFrameOrderAndInCreationOrder) {
    record(scene.createObject("a"), "a");
    record(scene.createObject("b"), "b");
    engine.frame(1 / 60.0f);
    engine.frame(1 / 60.0f);
    // A hook runs on every object before the next hook begins, so b:start comes before a:update.
    // Awake and start run once; the second frame has only the updates.
    const std::vector<std::string> expected = {
        "a:awake",  "b:awake",  // when created
        "a:start",  "b:start",  "a:update",     "b:update",     "a:lateUpdate", "b:lateUpdate",  // frame 1
        "a:update", "b:update", "a:lateUpdate", "b:lateUpdate",                                  // frame 2
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, FilesSetEverythingBeforeTheFirstAwakeAndStartsReachObjectsMadeDuringStart) {
    {
        // Holds awake back while it is open, so that objects can be filled in completely first.
        Scene::BuildScope scope(scene);
        auto& loader = record(scene.createObject("loader"), "loader");
        // Makes an object in the middle of the start pass. It must still wake and start before the
        // first update, so level:start comes ahead of loader:update.
        loader.on("start", [&] { record(scene.createObject("level"), "level"); });
        EXPECT_TRUE(calls.empty()) << "no awake while the scene is being built";
    }
    engine.frame(1 / 60.0f);
    const std::vector<std::string> expected = {
        "loader:awake",  "loader:start", "level:awake",       "level:start",
        "loader:update", "level:update", "loader:lateUpdate", "level:lateUpdate",
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, InactiveAndDisabledComponentsWaitAndDestroyedObjectsStopAtOnce) {
    SceneObject& hidden = scene.createObject("hidden");
    // Inactive before the child is made, so the child's awake is held back from the beginning.
    hidden.setActive(false);
    SceneObject& child = scene.createObject("child", &hidden.transform());
    record(child, "child");
    auto& disabled = record(scene.createObject("off"), "off");
    disabled.setEnabled(false);
    // Drops the awake of the disabled component, whose object is active; what is checked is that
    // no start or update follows.
    calls.clear();
    engine.frame(1 / 60.0f);
    EXPECT_EQ(calls, std::vector<std::string>{}) << "child not woken: its parent is inactive";

    // Activating wakes the child at once, within the call, while its start waits for the next
    // frame.
    hidden.setActive(true);
    EXPECT_EQ(calls, std::vector<std::string>{"child:awake"});
    calls.clear();
    engine.frame(1 / 60.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"child:start", "child:update", "child:lateUpdate"}));

    Ref<SceneObject> ref(&hidden);
    Ref<RecordingListener> childRef(child.getComponent<RecordingListener>());
    calls.clear();
    // Destroying marks the object and its children at once, which stops their hooks, but the
    // references hold until the frame ends. Code running later in the same frame may therefore
    // still meet a destroyed object.
    hidden.destroy();
    EXPECT_TRUE(child.isDestroyed()) << "destroying a parent takes its children";
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    engine.frame(1 / 60.0f);
    EXPECT_EQ(calls, std::vector<std::string>{});
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene.find("hidden"), nullptr);
}

TEST_F(LifecycleTest, LookupsFollowTheHierarchyAndSkipInactiveObjects) {
    SceneObject& root = scene.createObject("root");
    SceneObject& first = scene.createObject("first", &root.transform());
    SceneObject& deep = scene.createObject("deep", &first.transform());
    SceneObject& off = scene.createObject("off", &root.transform());
    SceneObject& last = scene.createObject("last", &root.transform());
    // The listeners are added in an order unlike the hierarchy's, so a lookup that mixes up the
    // two orders gives a different answer.
    auto& r0 = record(last, "last");
    auto& r1 = record(deep, "deep");
    auto& r2 = record(root, "root");
    auto& r3 = record(off, "off");
    off.setActive(false);

    // Depth first, a parent before its children and siblings in creation order: root, then deep
    // under first, then last.
    EXPECT_EQ(root.getComponentsInChildren<RecordingListener>(),
              (std::vector<RecordingListener*>{&r2, &r1, &r0}));
    EXPECT_EQ(root.getComponentsInChildren<RecordingListener>(true),
              (std::vector<RecordingListener*>{&r2, &r1, &r3, &r0}));
    // The search begins at the object itself, so deep finds its own listener, while first has none
    // and climbs to root.
    EXPECT_EQ(deep.getComponentInParent<RecordingListener>(), &r1);
    EXPECT_EQ(first.getComponentInParent<RecordingListener>(), &r2);
    // The order is that of the components: last was given its listener before the others, though
    // its object was made after them.
    EXPECT_EQ(scene.findObjectOfType<RecordingListener>(), &r0) << "first in creation order";
    EXPECT_EQ(scene.find("off"), nullptr) << "find sees only active objects";
    EXPECT_EQ(scene.find("deep"), &deep);
    EXPECT_EQ(deep.path(), "root/first/deep");
}

TEST_F(LifecycleTest, ASceneLoadAtTheEndOfTheFrameEndsTheOldSceneFirst) {
    Ref<RecordingListener> old(&record(scene.createObject("a"), "a"));
    EXPECT_FALSE(engine.loadScene("other")) << "no loader: refused";
    EXPECT_EQ(engine.scene(), &scene) << "a refused load keeps the running scene";
    EXPECT_TRUE(old);
    // The old scene ends within this call, with no frame in between, so its component is gone by
    // the next line.
    engine.createEmptyScene("fresh");
    EXPECT_FALSE(old);
}

/// A backend that writes down when the frame loop calls it.
class RecordingSystem : public EngineSystem {
public:
    explicit RecordingSystem(std::vector<std::string>& calls) : calls_(calls) {}
    void pollInput() override { calls_.push_back("input"); }
    void fixedStep(float step) override {
        // Checked at every step, so the step must stay 0.02 s whether the frame lasts 1/60 s or a
        // whole second.
        EXPECT_FLOAT_EQ(step, 0.02f);
        calls_.push_back("step");
    }
    void afterLateUpdate() override { calls_.push_back("tweens"); }
    void render() override { calls_.push_back("render"); }

private:
    // Held by reference, so the list must outlive the system.
    std::vector<std::string>& calls_;
};

/// Writes "routine" from a routine that resumes every frame.
class Ticker : public Component {
public:
    explicit Ticker(std::vector<std::string>& calls) : calls_(calls) {}
    // The returned routine is not kept; it goes on resuming all the same, as the second frame's
    // entry shows.
    void start() override { tick(); }
    Routine tick() {
        for (;;) {
            // Waits before it writes, so a routine begun in the first frame's start makes its
            // first entry in the second frame, between update and lateUpdate.
            co_await nextFrame();
            calls_.push_back("routine");
        }
    }

private:
    std::vector<std::string>& calls_;
};

TEST_F(LifecycleTest, TheFrameRunsInputStartStepsUpdateRoutinesLateUpdateTweensRenderInThatOrder) {
    RecordingSystem system(calls);
    engine.addSystem(system, SystemOrder::input);
    record(scene.createObject("a"), "a");
    scene.createObject("ticker").addComponent<Ticker>(calls);
    calls.clear();
    // Exactly one fixed step long, so each of these two frames has one step and leaves no time
    // over for the count below.
    engine.frame(0.02f);
    engine.frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "input", "a:start", "step", "a:update", "a:lateUpdate", "tweens", "render",     // 1
                         "input", "step", "a:update", "routine", "a:lateUpdate", "tweens", "render"}));  // 2

    // 1/60 s frames: a physics step every frame but one in six, never two behind.
    int steps = 0;
    for (int i = 0; i < 60; ++i) {
        // Cleared every frame, so the count below adds only that frame's steps.
        calls.clear();
        engine.frame(1 / 60.0f);
        steps += static_cast<int>(std::count(calls.begin(), calls.end(), "step"));
    }
    EXPECT_EQ(steps, 50) << "one simulated second is 50 steps of 0.02 s";

    calls.clear();
    engine.frame(1.0f);  // a long stall: the steps are capped and the rest dropped
    // A whole second would need 50 steps.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "step"), engine.maxFixedStepsPerFrame);
    calls.clear();
    engine.frame(1 / 60.0f);
    // Were the dropped time still owed, this short frame would run several steps to catch up.
    EXPECT_LE(std::count(calls.begin(), calls.end(), "step"), 1);
    // The engine would go on calling the system, and this local is destroyed before the fixture's
    // engine.
    engine.removeSystem(system);
}

/// Writes "name:hook" for every hook of a system.
class NamedSystem : public EngineSystem {
public:
    NamedSystem(std::vector<std::string>& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    void pollInput() override { record("input"); }
    void fixedStep(float /*step*/) override { record("step"); }
    void afterLateUpdate() override { record("late"); }
    void render() override { record("render"); }
    void sceneLoaded(Scene& /*scene*/) override { record("loaded"); }
    void sceneUnloading(Scene& /*scene*/) override { record("unloading"); }

private:
    void record(const char* hook) { calls_.push_back(name_ + ":" + hook); }
    std::vector<std::string>& calls_;
    std::string name_;
};

TEST_F(LifecycleTest, SystemsRunInTheOrderOfTheirPlacesNotTheOrderTheyJoinIn) {
    // Joining backwards, with two at the tweens' place.
    const std::pair<const char*, SystemOrder> joining[] = {
        {"render", SystemOrder::render}, {"cameras", SystemOrder::cameras}, {"tweens", SystemOrder::tweens},
        {"watch", SystemOrder::tweens},  {"canvas", SystemOrder::canvas},   {"input", SystemOrder::input},
        {"physics", SystemOrder::physics}};
    // Held by pointer because the engine keeps hold of the systems themselves, whose addresses
    // must not change as the vector grows.
    std::vector<std::unique_ptr<NamedSystem>> systems;
    for (const auto& [name, place] : joining) {
        systems.push_back(std::make_unique<NamedSystem>(calls, name));
        engine.addSystem(*systems.back(), place);
    }
    // Hooks form the outer loop: names a, b with hooks x, y give a:x, b:x, a:y, b:y. A system that
    // ran all its hooks in one go would not match.
    auto inTurn = [](const std::vector<std::string>& names, const std::vector<std::string>& hooks) {
        std::vector<std::string> expected;
        for (const std::string& hook : hooks) {
            for (const std::string& name : names) {
                expected.push_back(name + ":" + hook);
            }
        }
        return expected;
    };
    // The order by place. Physics joined last yet comes first, and tweens stays ahead of watch
    // because it joined earlier at the same place.
    const std::vector<std::string> order = {"physics", "input",   "canvas", "tweens",
                                            "watch",   "cameras", "render"};
    // One fixed step long, so that the step hook is called exactly once.
    engine.frame(0.02f);
    EXPECT_EQ(calls, inTurn(order, {"input", "step", "late", "render"})) << "the same place: joining order";
    calls.clear();
    engine.createEmptyScene("next");
    // Every system hears the old scene unloading before any hears the new one loaded.
    EXPECT_EQ(calls, inTurn(order, {"unloading", "loaded"}));

    // One that leaves and joins again goes after the others of its place.
    engine.removeSystem(*systems[2]);
    engine.addSystem(*systems[2], SystemOrder::tweens);
    calls.clear();
    engine.frame(0.02f);
    EXPECT_EQ(calls, inTurn({"physics", "input", "canvas", "watch", "tweens", "cameras", "render"},
                            {"input", "step", "late", "render"}));
    // Each must leave the engine before the vector destroys it.
    for (const auto& system : systems) {
        engine.removeSystem(*system);
    }
    calls.clear();
    engine.createEmptyScene("alone");
    EXPECT_TRUE(calls.empty()) << "removed systems hear nothing";
}

TEST(RandomSource, RangesHonourTheirEndsAndSeedsRepeat) {
    // 3000 draws: each of 3 integers is expected 1000 times (standard deviation about 26), each tenth of
    // the real range 300 times (about 16); the bounds below are six deviations wide.
    constexpr int kDraws = 3000;
    // A fixed seed gives the same draws on every run, so the spread checks cannot fail now and
    // then by chance.
    Random random(7);
    bool sawLow = false;
    int integers[3] = {};
    int tenths[10] = {};
    float lowest = 1.0f;
    float highest = -1.0f;
    for (int i = 0; i < kDraws; ++i) {
        int value = random.range(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3) << "integer ranges exclude the upper end";
        sawLow = sawLow || value == 0;
        ++integers[value];
        // Float arguments choose the real range, whose upper end is allowed, unlike that of the
        // integer range above.
        float real = random.range(-1.0f, 1.0f);
        ASSERT_GE(real, -1.0f);
        ASSERT_LE(real, 1.0f);
        lowest = std::min(lowest, real);
        highest = std::max(highest, real);
        // Maps -1..1 to 0..10 and cuts off the fraction: -0.5 gives 2.5 and so tenth 2. A draw of
        // exactly 1 gives 10, one past the array, so it is held at 9.
        ++tenths[std::min(static_cast<int>((real + 1.0f) * 5.0f), 9)];
    }
    EXPECT_TRUE(sawLow);
    for (int count : integers) {
        EXPECT_NEAR(count, kDraws / 3, 160) << "every integer of the range, about equally often";
    }
    for (int count : tenths) {
        EXPECT_NEAR(count, kDraws / 10, 100) << "every part of the real range, about equally often";
    }
    // About 15 of the 3000 draws should fall in the lowest hundredth of the range's half, from -1
    // to -0.99.
    EXPECT_LT(lowest, -0.99f) << "the real range reaches its lower end";
    EXPECT_GT(highest, 0.99f) << "and its upper end";
    // With equal ends the integer range holds no number below its upper end, yet it gives back
    // that end.
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(2.0f, 2.0f), 2.0f);

    Random a(42);
    Random b(42);
    Random other(43);
    int differences = 0;
    for (int i = 0; i < 10; ++i) {
        // Kept in a variable because it is compared twice, and a second draw would put a one ahead
        // of b.
        const float drawn = a.range(0.0f, 10.0f);
        EXPECT_EQ(drawn, b.range(0.0f, 10.0f));
        differences += drawn != other.range(0.0f, 10.0f);
    }
    EXPECT_EQ(differences, 10) << "another seed, another stream";
    // The generator has already drawn ten numbers; seeding must discard that position and not
    // carry on from it.
    a.seed(43);
    Random fresh(43);
    EXPECT_EQ(a.range(0, 1000000), fresh.range(0, 1000000)) << "seeding again starts that seed's stream";
}

}  // namespace
}  // namespace scurry
