// The screen arrow: where it moves from its anchor and how it turns for a target's direction.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/ui/rect_transform.h"
#include "game/route/ui_direction.h"
#include "tests/game/route/route_scene.h"
#include "tests/support/vector_near.h"

namespace scurry::game {
namespace {

/// The element's turn about the canvas normal, in (-180, 180].
float turn(const SceneObject& arrow) {
    const float z = arrow.transform().eulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

TEST(ScreenArrowTest, MovesTowardsTheTargetAndPointsAtIt) {
    struct Case {
        Vec3 distance;
        Vec2 position;
        float rotation;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 5.0f}, {-50.0f, 350.0f}, 0.0f},          // ahead: no sideways part
        {{3.0f, 0.0f, 0.0f}, {550.0f, -100.0f}, -90.05f},      // to the right, |x| capped at 2
        {{0.5f, 0.0f, -30.0f}, {52.08f, -899.86f}, -179.04f},  // behind, |z| capped at 20
        {{0.0f, 0.0f, 0.0f}, {-50.0f, -100.0f}, 0.0f},         // on the target
    };
    RouteScene level(1);
    SceneObject& arrow = *level.scene().find("Screen Arrow", true);
    auto& placed = *arrow.getComponent<RectTransform>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance (" << c.distance.x << ", " << c.distance.z << ")");
        arrow.getComponent<UIdirection>()->arrowUIPos(normalizedOrZero(c.distance), c.distance);
        EXPECT_TRUE(test_support::near(placed.anchoredPosition(), c.position, 0.01f));
        EXPECT_NEAR(turn(arrow), c.rotation, 0.01f);
    }
}

TEST(ScreenArrowTest, ATargetStraightAboveKeepsTheLastTurn) {
    RouteScene level(1);
    SceneObject& arrow = *level.scene().find("Screen Arrow", true);
    auto& pointer = *arrow.getComponent<UIdirection>();
    pointer.arrowUIPos(Vec3(1.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f));
    for (const float up : {3.0f, -3.0f}) {
        pointer.arrowUIPos(Vec3(0.0f, up > 0.0f ? 1.0f : -1.0f, 0.0f), Vec3(0.0f, up, 0.0f));
        const Quat rotation = arrow.transform().rotation();
        EXPECT_FALSE(std::isnan(rotation.w) || std::isnan(rotation.x) || std::isnan(rotation.y) ||
                     std::isnan(rotation.z));
        EXPECT_NEAR(turn(arrow), -90.05f, 0.01f);
        EXPECT_TRUE(test_support::near(arrow.getComponent<RectTransform>()->anchoredPosition(),
                                       Vec2(-50.0f, -100.0f)));
    }
}

TEST(ScreenArrowTest, TheRouteAimsTheArrowFromTheMouseEveryFrameOncePlayStarts) {
    RouteScene level(2);
    SceneObject& arrow = *level.scene().find("Screen Arrow", true);
    auto& placed = *arrow.getComponent<RectTransform>();
    const Vec2 before = placed.anchoredPosition();
    level.framesFor(0.2f);
    EXPECT_TRUE(test_support::near(placed.anchoredPosition(), before)) << "not before play starts";

    level.startPlay();
    // The mouse at z = -3, the first target at z = 4 straight ahead: 7 m, so up by 350 plus 100. (Sideways
    // it stands 50 to one side or the other, as the physics leaves the mouse a hair off x = 0 or not.)
    EXPECT_NEAR(placed.anchoredPosition().y, 450.0f, 0.5f);
    EXPECT_NEAR(std::abs(placed.anchoredPosition().x), 50.0f, 0.5f);
    EXPECT_TRUE(test_support::near(level.route->distance, Vec3(0.0f, 0.0f, 7.0f), 0.02f));
    level.moveMouseTo(Vec3(4.0f, 0.0f, 4.0f));
    EXPECT_NEAR(turn(arrow), 90.05f, 0.01f) << "the target now lies to the mouse's left";
}

}  // namespace
}  // namespace scurry::game
