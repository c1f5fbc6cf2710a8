// Every shipped level's finish lets a mouse that skipped the route cross its mat: steered straight onto
// it, the mouse is not taken, nothing is won and no level is stored.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/storage/settings_store.h"
#include "game/route/finish.h"
#include "tests/support/shipped_level.h"

namespace scurry::game {
namespace {

/// Where the stick is pressed, and how far it is dragged: within its reach, a full deflection beyond
/// (unit: px).
constexpr Vec2 kStickBase{540.0f, 500.0f};
constexpr float kDrag = 60.0f;
/// How far outside the mat the mouse is put before it is steered across (unit: m).
constexpr float kRunUp = 1.5f;

Vec2 flat(Vec3 v) {
    return Vec2(v.x, v.z);
}

class StraightToTheFinish : public ::testing::TestWithParam<const char*> {};

TEST_P(StraightToTheFinish, CrossesTheMatWithoutAWin) {
    ShippedLevel level(Vec2(1080.0f, 1920.0f), GetParam());
    ASSERT_NE(level.mouse, nullptr);
    Scene& scene = *level.session.engine().scene();
    Finish* finish = scene.findObjectOfType<Finish>();
    ASSERT_NE(finish, nullptr);
    level.play(true, true);
    level.globals().startActive = true;
    level.framesFor(0.5f);

    // From the side the mouse starts on, a run-up short of the mat, then straight at the finish point.
    SceneObject& mouse = level.mouse->object();
    const Vec3 point = finish->finishPoint->transform().position();
    const Vec2 fromPoint = glm::normalize(flat(mouse.transform().position() - point));
    const Vec3 runUp = point + Vec3(fromPoint.x, 0.0f, fromPoint.y) * (0.9f + kRunUp);
    mouse.transform().setPosition(Vec3(runUp.x, mouse.transform().position().y, runUp.z));
    level.press(kStickBase);
    float nearest = 1e9f;
    for (int frame = 0; frame < 240 && nearest > 0.3f; ++frame) {
        const Vec2 way = glm::normalize(flat(point - mouse.transform().position()));
        level.drag(kStickBase + way * kDrag);
        nearest = std::min(nearest, glm::length(flat(point - mouse.transform().position())));
    }
    level.release();
    ASSERT_LT(nearest, 0.5f) << "the mouse never got onto the finish mat";
    level.framesFor(6.0f);

    const Log& log = level.session.engine().log();
    EXPECT_FALSE(finish->taken());
    EXPECT_EQ(log.count("win"), 0);
    EXPECT_EQ(log.count("winn"), 0);
    EXPECT_EQ(level.session.settings().getInt("level"), 0) << "nothing stored";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, StraightToTheFinish,
                         ::testing::Values("Level1", "Level2", "Level3", "Level4", "Level5"),
                         [](const ::testing::TestParamInfo<const char*>& level) {
                             return std::string(level.param);
                         });

}  // namespace
}  // namespace scurry::game
