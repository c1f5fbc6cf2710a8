// What a camera sees of the floor, and keeping that within a level's rooms.

#include <gtest/gtest.h>

#include <string>

#include "engine/camera/view_bounds.h"

namespace scurry {
namespace {

const Quat kLookingDown = fromEuler(Vec3(52.0f, 0.0f, 0.0f));
constexpr Vec3 kOffset{0.0f, 6.6f, -6.15f};
constexpr Lens kPhone{60.0f, 9.0f / 16.0f};

/// The farthest any of a grid of the view's floor points lies outside the area.
float overreach(Vec3 eye, const FloorArea& area) {
    float worst = 0.0f;
    for (int i = 0; i <= 10; ++i) {
        for (int j = 0; j <= 10; ++j) {
            const Vec2 screen(-1.0f + 0.2f * static_cast<float>(i), -1.0f + 0.2f * static_cast<float>(j));
            const Vec2 p = floorPointOf(eye, kLookingDown, kPhone, screen, area.height);
            worst = std::max(worst, glm::length(area.nearest(p) - p));
        }
    }
    return worst;
}

TEST(ViewBoundsTest, AScreenPointAndItsFloorPointAgree) {
    const Vec3 eye(1.0f, 6.6f, -3.0f);
    for (const Vec2 screen : {Vec2(0.0f), Vec2(-1.0f, -1.0f), Vec2(1.0f, 1.0f), Vec2(0.3f, -0.6f)}) {
        const Vec2 p = floorPointOf(eye, kLookingDown, kPhone, screen, 0.0f);
        const Vec2 back = screenPointOf(eye, kLookingDown, kPhone, Vec3(p.x, 0.0f, p.y));
        EXPECT_NEAR(back.x, screen.x, 1e-4f);
        EXPECT_NEAR(back.y, screen.y, 1e-4f);
    }
}

TEST(ViewBoundsTest, TheViewIsKeptWithinTheRoomsAroundTheFollowedPoint) {
    // A living room with a hall off its south side, to the east: the corner west of the hall is outside.
    FloorArea hall;
    hall.rects = {{{-8.0f, -6.0f}, {8.0f, 6.0f}}, {{0.0f, -10.1f}, {8.0f, -5.9f}}};
    FloorArea narrow;
    narrow.rects = {{{-3.6f, -9.0f}, {3.6f, 9.0f}}};
    struct Case {
        std::string name;
        const FloorArea& area;
        Vec3 followed;
    };
    const Case cases[] = {
        {"in the hall, by the outside corner", hall, {1.5f, 0.0f, -8.5f}},
        {"in the living room's middle", hall, {0.0f, 0.0f, 0.0f}},
        {"at the living room's north-west", hall, {-7.0f, 0.0f, 5.0f}},
        {"in a room narrower than the view", narrow, {2.8f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 eye = confinedEye(c.followed + kOffset, kLookingDown, kPhone, c.area, c.followed);
        // The view is judged at a grid of points, so a corner of the rooms may poke a few centimetres
        // in between them.
        EXPECT_LT(overreach(eye, c.area), 0.1f);
        // No nearer than half way.
        EXPECT_GE(glm::distance(eye, c.followed), 0.5f * glm::length(kOffset) - 1e-3f);
    }
    // Where the view fits, it is left as it was.
    const Vec3 roomy(0.0f, 0.0f, 0.0f);
    FloorArea big;
    big.rects = {{{-30.0f, -30.0f}, {30.0f, 30.0f}}};
    EXPECT_EQ(confinedEye(roomy + kOffset, kLookingDown, kPhone, big, roomy), roomy + kOffset);
}

}  // namespace
}  // namespace scurry
