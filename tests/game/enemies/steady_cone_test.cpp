// The steady frame allocates nothing: the vision cone's redraw among walls, whole frames of Level1 in
// play with the mouse in the cat's sight, and whole frames of every shipped level in play.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "tests/support/cat_scene.h"
#include "tests/support/count_allocations.h"
#include "tests/support/shipped_level.h"

namespace scurry::game {
namespace {

TEST(SteadyCone, RedrawingTheConeAmongWallsAllocatesNothing) {
    CatScene room;
    FieldOfView& cone = room.makeCone();
    cone.edgeResolveIterations = 8;
    room.wall(Vec3(2.5f, 0.3f, 2.1f), Vec3(4.0f, 1.0f, 0.2f));
    room.wall(Vec3(-2.0f, 0.3f, -1.0f), Vec3(0.3f, 1.0f, 3.0f));
    room.box("Crate", Vec3(1.0f, 0.3f, -2.5f), Vec3(0.6f, 0.6f, 0.6f)).object().setLayer(kObstacleLayer);
    room.frames(1);
    auto sweep = [&] {
        for (int heading = 0; heading < 360; heading += 15) {
            cone.transform().setEulerAngles(Vec3(0.0f, static_cast<float>(heading), 0.0f));
            cone.DrawFieldOfView();
        }
    };
    sweep();  // the lists grow to the largest fan once

    const long before = test_support::allocations.load();
    sweep();
    sweep();
    EXPECT_EQ(test_support::allocations.load() - before, 0);
    EXPECT_GT(cone.viewMesh->vertices().size(), 92u) << "the sweep met the walls' edges";
}

// Every step of the frame counts: input, physics, updates, routines, late updates, tweens, cameras,
// the canvas, and the headless render step. The cone's search finds the mouse each time, so its
// overlap list is filled, its ray cast and the cat's chase run.
TEST(SteadyCone, WholeFramesOfLevel1InPlayWithTheMouseInSightAllocateNothing) {
    ShippedLevel level;
    ASSERT_NE(level.mouse, nullptr);
    Scene& scene = *level.session.engine().scene();
    auto* cat = scene.findObjectOfType<CatControl>();
    auto* cone = scene.findObjectOfType<FieldOfView>();
    ASSERT_NE(cat, nullptr);
    ASSERT_NE(cone, nullptr);
    // The cat holds still once it sees the mouse, so the mouse stays in sight and is never caught.
    cat->followSpeed = 0.0f;

    level.framesFor(1.5f);  // the start panel slides in and shows its button
    SceneObject* button = scene.find("Start Button");
    ASSERT_NE(button, nullptr);
    const Vec2 centre = button->getComponent<RectTransform>()->screenCenter();
    level.press(centre);
    level.release();
    ASSERT_TRUE(level.globals().isGameActive);
    level.frame();  // the cat sets off towards the bedroom
    // The mouse, on the open floor 1.5 m in front of the cat.
    Vec3 ahead = cat->transform().position() + cat->transform().forward() * 1.5f;
    ahead.y = level.mouse->transform().position().y;
    level.mouse->transform().setPosition(ahead);
    level.framesFor(3.0f);  // the panel slides away; every list grows to its size
    ASSERT_EQ(cat->currentBehaviour, CatControl::States::following);

    const long before = test_support::allocations.load();
    level.session.runFrames(120, ShippedLevel::kFrame);
    EXPECT_EQ(test_support::allocations.load() - before, 0);

    EXPECT_TRUE(level.globals().isGameActive) << "the mouse was not caught";
    EXPECT_EQ(cat->currentBehaviour, CatControl::States::following);
    ASSERT_EQ(cone->visibleTargets.size(), 1u);
    EXPECT_EQ(cone->visibleTargets.front().get(), &level.mouse->object());
    EXPECT_GT(cone->raysLastDrawn(), 0);
}

/// A shipped level, and a way for the mouse to run in it without collecting a coin or reaching a
/// target (unit: the stick's drag, in shares of the screen's width).
struct SteadyLevel {
    const char* name;
    Vec2 drag;
};

class SteadyLevelFrames : public ::testing::TestWithParam<SteadyLevel> {};

/// Allocations in `count` frames, of those in which the scene's structure stayed as it was and had not
/// changed the frame before: a lamp knocked apart or a door swung open remakes physics objects once,
/// which is no steady frame. `steady` counts the frames that counted.
long allocationsInSteadyFrames(ShippedLevel& level, int count, int& steady) {
    const Scene& scene = *level.session.engine().scene();
    long total = 0;
    bool changedBefore = false;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t version = scene.structureVersion();
        const long before = test_support::allocations.load();
        level.session.runFrames(1, ShippedLevel::kFrame);
        const bool changed = scene.structureVersion() != version;
        if (!changed && !changedBefore) {
            total += test_support::allocations.load() - before;
            ++steady;
        }
        changedBefore = changed;
    }
    return total;
}

// Everything each level has moves: cats patrol and run into furniture, the human walks, the pet
// hamster wanders, coins spin; then the mouse runs on the stick.
TEST_P(SteadyLevelFrames, InPlayStandingThenRunningAllocateNothing) {
    constexpr Vec2 kScreen(1080.0f, 1920.0f);
    ShippedLevel level(kScreen, GetParam().name);
    Scene& scene = *level.session.engine().scene();
    level.framesFor(1.5f);  // the start panel slides in and shows its button
    SceneObject* button = scene.find("Start Button");
    ASSERT_NE(button, nullptr);
    level.press(button->getComponent<RectTransform>()->screenCenter());
    level.release();
    ASSERT_TRUE(level.globals().isGameActive);
    level.framesFor(3.0f);  // the panel slides away; every list grows to its size
    const int score = level.globals().scorePoint;

    int steady = 0;
    EXPECT_EQ(allocationsInSteadyFrames(level, 600, steady), 0) << "standing";
    const Vec2 down(kScreen.x * 0.5f, kScreen.y * 0.2f);
    level.press(down);
    level.drag(down + GetParam().drag * kScreen.x);
    level.framesFor(0.25f);
    EXPECT_EQ(allocationsInSteadyFrames(level, 60, steady), 0) << "running";

    EXPECT_GT(steady, 600) << "most frames were steady";
    EXPECT_TRUE(level.globals().isGameActive) << "the mouse was not caught";
    EXPECT_EQ(level.globals().scorePoint, score) << "no coin was collected: the frames were steady";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SteadyLevelFrames,
                         ::testing::Values(SteadyLevel{"Level1", Vec2(0.0f, -0.11f)},
                                           SteadyLevel{"Level2", Vec2(0.0f, -0.11f)},
                                           SteadyLevel{"Level3", Vec2(0.0f, -0.11f)},
                                           SteadyLevel{"Level4", Vec2(0.0f, -0.11f)},
                                           SteadyLevel{"Level5", Vec2(0.0f, -0.11f)}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace scurry::game
