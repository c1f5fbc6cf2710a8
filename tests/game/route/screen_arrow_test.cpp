// The screen arrow: where it moves from its anchor and how it turns for a target's direction.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/render/render_components.h"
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

/// A camera 10 m over the origin looking straight down, +z up the screen, 60 degrees high, on the
/// headless 1080 x 1920 screen at canvas scale 1: world (1, 0, 2) is 1 / (10 tan 30 * 0.5625) =
/// 0.30792 and 2 / (10 tan 30) = 0.34641 of the half screen off its centre, 166.28 px right and
/// 332.55 px up, which is also the anchored position of an element anchored at the canvas's centre.
constexpr Vec3 kOverhead{0.0f, 10.0f, 0.0f};
constexpr Vec3 kMouseSeen{1.0f, 0.0f, 2.0f};
constexpr Vec2 kMouseOnCanvas{166.28f, 332.55f};

TEST(ScreenArrowTest, TheOffsetsStartFromTheMousesPointOnTheScreen) {
    RouteScene level(1);
    SceneObject& view = level.scene().createObject("Overhead");
    view.transform().setPosition(kOverhead);
    view.transform().setEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
    view.addComponent<Camera>();
    SceneObject& arrow = *level.scene().find("Screen Arrow", true);
    auto& pointer = *arrow.getComponent<UIdirection>();
    pointer.followPoint(kMouseSeen);
    EXPECT_TRUE(test_support::near(pointer.anchor(), kMouseOnCanvas, 0.05f));
    pointer.arrowUIPos(Vec3(0.0f, 0.0f, 1.0f), Vec3(0.0f, 0.0f, 5.0f));
    EXPECT_TRUE(test_support::near(arrow.getComponent<RectTransform>()->anchoredPosition(),
                                   kMouseOnCanvas + Vec2(-50.0f, 350.0f), 0.05f));
    EXPECT_NEAR(turn(arrow), 0.0f, 0.01f);

    pointer.followPoint(Vec3(0.0f, 20.0f, 0.0f));
    EXPECT_TRUE(test_support::near(pointer.anchor(), kMouseOnCanvas, 0.05f)) << "a point behind keeps the anchor";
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

TEST(ScreenArrowTest, TheRouteAnchorsTheArrowOnTheMouseThroughTheLiveCamera) {
    RouteScene level(2);
    SceneObject& follow = *level.scene().find("Follow Camera");
    follow.transform().setPosition(kOverhead);
    follow.transform().setEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
    level.scene().createObject("View").addComponent<Camera>();
    level.startPlay();
    level.moveMouseTo(kMouseSeen);
    level.framesFor(0.1f);
    SceneObject& arrow = *level.scene().find("Screen Arrow", true);
    // The mouse stands 1 cm over the floor: a hair nearer the camera than the worked point.
    EXPECT_TRUE(test_support::near(arrow.getComponent<UIdirection>()->anchor(), kMouseOnCanvas, 1.0f));
}

}  // namespace
}  // namespace scurry::game
