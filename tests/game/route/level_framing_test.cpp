// The follow camera keeps to the level's rooms, and the finish camera finds a side that sees the finish.

#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera_brain.h"
#include "engine/camera/view_bounds.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/render_components.h"
#include "game/common/level_floor.h"
#include "game/route/finish.h"
#include "game/route/level_framing.h"
#include "tests/support/physics_scene.h"
#include "tests/support/scene_geometry.h"

namespace scurry::game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kWallHeight = 1.2f;
/// The shipped follow camera's look.
constexpr Vec3 kFollowOffset{0.0f, 6.6f, -6.15f};
constexpr Vec3 kFollowTurn{52.0f, 0.0f, 0.0f};

class FramedLevel : public test_support::PhysicsScene {
public:
    FramedLevel() {
        SceneObject& eye = object("Main Camera", Vec3(0.0f));
        eye.addComponent<Camera>();
    }
    /// A room of floor from `low` to `high` (x, z), walled round on its own edges.
    void room(Vec2 low, Vec2 high) {
        const Vec2 mid = (low + high) * 0.5f;
        const Vec2 size = high - low;
        box("Floor", Vec3(mid.x, -0.1f, mid.y), Vec3(size.x, 0.2f, size.y)).object().setTag("zemin");
        const float h = kWallHeight * 0.5f;
        wall(Vec3(mid.x, h, low.y + 0.1f), Vec3(size.x, kWallHeight, 0.2f));
        wall(Vec3(mid.x, h, high.y - 0.1f), Vec3(size.x, kWallHeight, 0.2f));
        wall(Vec3(low.x + 0.1f, h, mid.y), Vec3(0.2f, kWallHeight, size.y));
        wall(Vec3(high.x - 0.1f, h, mid.y), Vec3(0.2f, kWallHeight, size.y));
    }
    void wall(Vec3 at, Vec3 size) { box("Wall", at, size).object().setTag("wall"); }
    SceneObject& mouse(Vec3 at) {
        SceneObject& made = object("Hamster", at);
        made.setTag("mouse");
        return made;
    }
    VirtualCamera& followCamera(SceneObject& mouse, bool framed) {
        SceneObject& made = object(framed ? "Follow Camera" : "Free Camera", mouse.transform().position());
        made.transform().setEulerAngles(kFollowTurn);
        auto& camera = made.addComponent<VirtualCamera>();
        camera.setFollow(&mouse);
        camera.setOffset(kFollowOffset);
        camera.setLead(0.3f);
        camera.setPriority(framed ? 1 : 0);
        if (framed) {
            made.addComponent<LevelFraming>();
        }
        return camera;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine().frame(kFrame);
        }
    }
    CameraBrain brain{engine()};
};

/// How far outside the floor the camera's view reaches: 0 when all it sees of the floor plane is floor.
float overreach(const VirtualCamera& camera, const FloorRect& floor) {
    const Lens lens{camera.fieldOfView(), camera.viewAspect()};
    float worst = 0.0f;
    for (int i = 0; i <= 10; ++i) {
        for (int j = 0; j <= 10; ++j) {
            const Vec2 screen(-1.0f + 0.2f * static_cast<float>(i), -1.0f + 0.2f * static_cast<float>(j));
            const Vec2 p = floorPointOf(camera.transform().position(), camera.transform().rotation(), lens,
                                        screen, 0.0f);
            worst = std::max(worst, glm::length(glm::clamp(p, floor.min, floor.max) - p));
        }
    }
    return worst;
}

TEST(LevelFramingTest, TheViewKeepsToTheFloorAsTheMouseWalksToACorner) {
    struct Case {
        std::string name;
        Vec2 low, high;
        /// Where the mouse ends, as near the walls as its body lets it come.
        Vec2 corner;
    };
    const Case cases[] = {
        {"north-east of a wide room", {-8.0f, -6.0f}, {8.0f, 12.0f}, {7.2f, 11.2f}},
        {"north-west of a wide room", {-8.0f, -6.0f}, {8.0f, 12.0f}, {-7.2f, 11.2f}},
        {"the middle of a wide room's south wall", {-8.0f, -6.0f}, {8.0f, 12.0f}, {0.0f, -5.2f}},
        {"north of a room narrower than the view", {-3.0f, -8.0f}, {3.0f, 8.0f}, {2.2f, 7.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramedLevel level;
        level.room(c.low, c.high);
        const Vec2 start = (c.low + c.high) * 0.5f;
        SceneObject& mouse = level.mouse(Vec3(start.x, 0.0f, start.y));
        VirtualCamera& framed = level.followCamera(mouse, true);
        VirtualCamera& free = level.followCamera(mouse, false);
        const FloorRect floor{c.low, c.high};
        float freeWorst = 0.0f;
        constexpr int kSteps = 240;
        for (int step = 0; step <= kSteps; ++step) {
            const Vec2 at = glm::mix(start, c.corner, static_cast<float>(step) / kSteps);
            mouse.transform().setPosition(Vec3(at.x, 0.0f, at.y));
            level.frames(1);
            ASSERT_LT(overreach(framed, floor), 0.05f) << "step " << step;
            freeWorst = std::max(freeWorst, overreach(free, floor));
            // The mouse stays on screen.
            const Vec2 seen =
                screenPointOf(framed.transform().position(), framed.transform().rotation(),
                              Lens{framed.fieldOfView(), framed.viewAspect()}, mouse.transform().position());
            ASSERT_LE(std::abs(seen.x), 1.0f) << "step " << step;
            ASSERT_LE(std::abs(seen.y), 1.0f) << "step " << step;
        }
        // Unbounded, the same look would have shown well past the walls.
        EXPECT_GT(freeWorst, 1.0f);
    }
}

TEST(LevelFramingTest, NearAFarWallTheViewLooksDownMoreSteeplyToKeepTheMouseOffTheTop) {
    // Kept to the room, the camera would back away until the mouse sat high on the screen, under the
    // counters, with the room ahead unseen. Looking down more steeply, it keeps it low enough a few
    // metres out, and out from under the bar (the top tenth) up to a metre and a half from the wall.
    struct Case {
        float fromTheWall;
        /// The highest the mouse may show (screen units, 1 at the top).
        float highest;
    };
    for (const Case c : {Case{3.5f, 0.42f}, Case{2.5f, 0.6f}, Case{1.5f, 0.78f}}) {
        SCOPED_TRACE(c.fromTheWall);
        FramedLevel level;
        level.room({-8.0f, -6.0f}, {8.0f, 12.0f});
        SceneObject& mouse = level.mouse(Vec3(0.0f, 0.0f, 12.0f - c.fromTheWall));
        VirtualCamera& camera = level.followCamera(mouse, true);
        level.frames(90);
        const Lens lens{camera.fieldOfView(), camera.viewAspect()};
        const Vec2 seen = screenPointOf(camera.transform().position(), camera.transform().rotation(), lens,
                                        mouse.transform().position());
        EXPECT_LE(seen.y, c.highest);
        EXPECT_LT(overreach(camera, FloorRect{{-8.0f, -6.0f}, {8.0f, 12.0f}}), 0.05f);
    }
}

TEST(LevelFramingTest, ACatNearTheMouseIsBroughtOutFromUnderTheTopBar) {
    FramedLevel level;
    level.room({-10.0f, -10.0f}, {10.0f, 30.0f});
    SceneObject& mouse = level.mouse(Vec3(0.0f));
    VirtualCamera& camera = level.followCamera(mouse, true);
    SceneObject& cat = level.object("Cat", Vec3(3.6f, 0.0f, 3.4f));
    cat.setTag("cat");
    level.frames(90);
    const Lens lens{camera.fieldOfView(), camera.viewAspect()};
    const Vec2 seen = screenPointOf(camera.transform().position(), camera.transform().rotation(), lens,
                                    cat.transform().position());
    // The same look unmoved would have left the cat off the screen's side.
    const Vec2 unmoved = screenPointOf(mouse.transform().position() + kFollowOffset,
                                       camera.transform().rotation(), lens, cat.transform().position());
    EXPECT_GT(std::abs(unmoved.x), 1.0f);
    // Now it is on screen and below the bar, the top tenth of the screen; so is the mouse.
    EXPECT_LT(std::abs(seen.x), 1.0f);
    EXPECT_LT(seen.y, 0.8f);
    const Vec2 mouseSeen = screenPointOf(camera.transform().position(), camera.transform().rotation(), lens,
                                         mouse.transform().position());
    EXPECT_LT(std::abs(mouseSeen.x), 1.0f);
    EXPECT_LT(std::abs(mouseSeen.y), 1.0f);
}

TEST(LevelFramingTest, ByAFarWallACatBesideTheMouseStaysInView) {
    // A metre and a half from the north wall the mouse cannot sit as low on the screen as the camera
    // would like, whatever the look; a cat beside it is still brought in, not let go for that.
    for (const float side : {3.2f, -3.2f}) {
        SCOPED_TRACE(side);
        FramedLevel level;
        level.room({-10.0f, -10.0f}, {10.0f, 12.0f});
        SceneObject& mouse = level.mouse(Vec3(0.0f, 0.0f, 10.5f));
        VirtualCamera& camera = level.followCamera(mouse, true);
        SceneObject& cat = level.object("Cat", Vec3(side, 0.0f, 10.0f));
        cat.setTag("cat");
        level.frames(120);
        const Lens lens{camera.fieldOfView(), camera.viewAspect()};
        auto seen = [&](const SceneObject& object) {
            return screenPointOf(camera.transform().position(), camera.transform().rotation(), lens,
                                 object.transform().position());
        };
        const Vec2 unmoved = screenPointOf(mouse.transform().position() + kFollowOffset,
                                           camera.transform().rotation(), lens, cat.transform().position());
        EXPECT_GT(std::abs(unmoved.x), 1.0f) << "centred on the mouse, the view would leave the cat out";
        EXPECT_LT(std::abs(seen(cat).x), 0.95f);
        EXPECT_LT(std::abs(seen(mouse).x), 1.0f);
        EXPECT_LT(seen(mouse).y, 0.8f);
        EXPECT_LT(overreach(camera, FloorRect{{-10.0f, -10.0f}, {10.0f, 12.0f}}), 0.05f);
    }
}

TEST(FinishCameraTest, StandsWhereNoWallHidesTheFinishWhenItsFramingWouldNot) {
    FramedLevel level;
    // The finish lies in the south room, against the wall to a north room: the framing, from the north,
    // would look at it over that wall from the other room.
    level.room({-5.0f, -5.0f}, {5.0f, 5.0f});
    level.room({-5.0f, 5.0f}, {5.0f, 12.0f});
    SceneObject& mouse = level.mouse(Vec3(0.0f, 0.0f, -2.0f));
    level.followCamera(mouse, true);
    SceneObject& finishCamera = level.object("Finish Camera", Vec3(0.0f));
    auto& camera = finishCamera.addComponent<VirtualCamera>();
    camera.setPriority(0);
    camera.setFollow(&mouse);
    camera.setOffset(Vec3(0.0f, 2.6f, 3.4f));
    camera.setLookAt(&mouse);
    camera.setFieldOfView(50.0f);
    SceneObject& area = level.object("Finish", Vec3(0.0f, 0.0f, 3.5f));
    SceneObject& point = level.object("Finish Point", Vec3(0.0f, 0.0f, 3.5f), &area);
    auto& finish = area.addComponent<Finish>();
    finish.finishPoint = &point;
    finish.finishCam = &camera;
    level.frames(2);

    const Vec3 framed = point.transform().position() + camera.offset();
    const auto wallBetween = [&](Vec3 from, Vec3 to) {
        RaycastHit hit;
        return level.physics().raycast(from, to - from, hit, glm::length(to - from), kDefaultRaycastLayers,
                                       QueryTriggers::Ignore) &&
               hit.object()->tag() == "wall";
    };
    const Vec3 sight = point.transform().position() + Vec3(0.0f, 0.15f, 0.0f);
    ASSERT_TRUE(wallBetween(framed, sight));

    finish.onContactBegin(test_support::touching(mouse));
    level.frames(90);
    const Vec3 eye = camera.transform().position();
    EXPECT_FALSE(wallBetween(eye, sight));
    for (const Vec3 spot : {Vec3(1, 0, 1), Vec3(-1, 0, 1), Vec3(1, 0, 0)}) {
        EXPECT_FALSE(wallBetween(eye, sight + spot));
    }
    EXPECT_TRUE(levelFloorArea(level.scene()).contains(Vec2(eye.x, eye.z), -0.25f));
    // It looks at the finish, and it is the view now.
    EXPECT_GT(glm::dot(camera.transform().forward(), glm::normalize(point.transform().position() - eye)),
              0.999f);
    EXPECT_EQ(level.brain.liveCamera(), &camera);
    EXPECT_LT(glm::distance(level.scene().find("Main Camera")->transform().position(), eye), 1e-3f);
}

}  // namespace
}  // namespace scurry::game
