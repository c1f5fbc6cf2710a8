// The finish: the mouse walked onto the point, the child hamsters, the cheeses and the win; and the
// child hamsters' own walk.

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "game/route/child_hamster.h"
#include "tests/game/route/route_scene.h"
#include "tests/support/vector_near.h"

namespace scurry::game {
namespace {

/// The finish area's edge on the mouse's side, inside its trigger.
constexpr Vec3 kFinishEdge = RouteScene::kFinish + Vec3(0.0f, 0.0f, -1.3f);

// The distance is taken in three dimensions between object origins, so height counts too: a mouse
// placed by moveMouseTo stands 0.01 above the floor. That is negligible beside the tolerances
// here, but a walker that fell or floated would fail the distance checks.
float distanceToPoint(RouteScene& level, const SceneObject& walker) {
    return glm::distance(walker.transform().position(), level.finish->finishPoint->transform().position());
}

// Follows one win along its timeline, checking at each stage both what has happened and what must
// not have happened yet.
TEST(FinishTest, TheMouseIsWalkedOntoThePointThenChildrenCheeseAndTheWinFollow) {
    RouteScene level(3);
    level.startPlay();
    // All the targets come first, because the finish does not react until the last of them is
    // reached.
    level.reachTargets();
    level.moveMouseTo(kFinishEdge);
    VirtualCamera& camera = *level.finish->finishCam;
    // The follow camera has priority 1 in this scene, so 2 is what puts the finish camera in front
    // of it.
    EXPECT_EQ(camera.priority(), 2);

    // Thirty frames for the walk from the edge, 1.3 m short of the point. Being within 0.5 m and
    // nearly still shows that the walk is over, while the children and the win are yet to come.
    level.framesFor(0.5f);
    EXPECT_LE(distanceToPoint(level, *level.mouse), 0.5f);
    EXPECT_TRUE(test_support::near(level.mouse->getComponent<Rigidbody>()->velocity(), Vec3(0.0f), 0.2f));
    EXPECT_EQ(level.count("Child"), 0);
    EXPECT_EQ(level.session.engine().log().count("winn"), 0);

    level.framesFor(2.0f);
    EXPECT_EQ(level.count("Child"), 3);
    EXPECT_TRUE(level.finish->hamsterChild1 && level.finish->hamsterChild2 && level.finish->hamsterChild3);
    EXPECT_EQ(level.session.engine().log().count("winn"), 1) << "announced through the hub";
    EXPECT_FALSE(level.scene().find("Effect", true)->activeSelf());
    // The effect comes later than the win: still inactive 2.5 s after the entry, active by 4.6 s.
    // The lookup passes true because the effect starts inactive.
    level.framesFor(2.1f);
    EXPECT_TRUE(level.scene().find("Effect", true)->activeSelf());
    for (const Ref<SceneObject>* child :
         {&level.finish->hamsterChild1, &level.finish->hamsterChild2, &level.finish->hamsterChild3}) {
        // The children stop 0.4 m short of the point instead of standing on it, the same distance
        // the ChildHamster test checks.
        EXPECT_NEAR(distanceToPoint(level, **child), 0.4f, 0.05f) << (*child)->path();
    }
}

// The expected count is the larger of 1 and targets - 1: one target gives 1, two give 1, five give
// 4.
TEST(FinishTest, OneCheeseForEachTargetBeforeTheLastAndAtLeastOne) {
    struct Case {
        int targets;
        int cheeses;
    };
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{5, 4}}) {
        SCOPED_TRACE(std::to_string(c.targets) + " targets");
        RouteScene level(c.targets);
        level.startPlay();
        level.reachTargets();
        // Targets before the last play the same clip, so the count so far is subtracted below.
        // With five targets, four bubbles have already sounded before the mat is touched.
        const int atTargets = level.sounds("bubble");
        level.moveMouseTo(kFinishEdge);
        level.framesFor(0.5f + 2.0f + 2.0f);
        EXPECT_EQ(level.count("Cheese"), c.cheeses);
        EXPECT_EQ(level.sounds("bubble") - atTargets, c.cheeses);
        SceneObject& point = *level.finish->finishPoint;
        // The cheeses share one name, so the whole scene is scanned and each one is checked, not
        // just the first found.
        for (const auto& object : level.scene().objects()) {
            if (object->name() == "Cheese") {
                EXPECT_EQ(object->transform().parent(), &point.transform());
                // The cheese's forward axis points straight up, so it is pitched a quarter turn
                // from the default +z.
                EXPECT_TRUE(test_support::near(object->transform().forward(), Vec3(0.0f, 1.0f, 0.0f), 1e-4f));
                // Grown by 0.075 over about 0.15 s, then shrunk by 0.05 over 0.1 s, give or take a frame.
                EXPECT_NEAR(object->transform().localScale().x, 0.3f + 0.025f, 0.02f);
            }
        }
    }
}

TEST(FinishTest, TheMatIsInertUntilTheLastTargetIsReached) {
    // Straight onto the mat with none of the route, or all of it but the last target.
    for (const int reached : {0, 2}) {
        SCOPED_TRACE(std::to_string(reached) + " of 3 targets reached");
        RouteScene level(3);
        level.startPlay();
        level.reachTargets(reached);
        level.moveMouseTo(kFinishEdge);
        level.moveMouseTo(RouteScene::kFinish);
        // Longer than the 4.5 s in which a taken finish reaches its win in the other tests, so a
        // sequence that was merely delayed would show up here.
        level.framesFor(5.0f);
        EXPECT_FALSE(level.finish->taken());
        EXPECT_EQ(level.finish->finishCam->priority(), 0);
        EXPECT_EQ(level.count("Child"), 0);
        EXPECT_EQ(level.session.engine().log().count("winn"), 0);
        EXPECT_TRUE(level.globals().playerControlActive) << "the player steers on";
        EXPECT_TRUE(level.scene().find("Screen Arrow", true)->activeSelf()) << "the arrow leads on";

        // The rest of the route, then back onto the mat: now it is a win.
        for (int i = reached; i < 3; ++i) {
            // Starts at the first target not yet reached: all three after 0, only the third after
            // 2. This also carries the mouse off the mat, whose near edge is at z = 28.5, so the
            // next step onto it is a new entry.
            level.moveMouseTo(RouteScene::targetPosition(i));
        }
        level.moveMouseTo(kFinishEdge);
        level.framesFor(4.5f);
        EXPECT_TRUE(level.finish->taken());
        EXPECT_EQ(level.session.engine().log().count("winn"), 1);
    }
}

// Here the last target lies on the finish point, inside the mat, so the mouse enters the mat's
// trigger before the route is complete.
TEST(FinishTest, AMouseOnTheMatWhenTheLastTargetOnItIsReachedIsTakenAtOnce) {
    RouteScene level(3, true);
    level.startPlay();
    level.reachTargets(2);
    // The mouse stands at z = 28.7, on the mat but short of the target's own trigger, which begins
    // at z = 29.5.
    level.moveMouseTo(kFinishEdge);
    ASSERT_FALSE(level.finish->taken()) << "the last target is still ahead";
    // The mouse is already inside the mat and does not enter it again. Reaching the target must
    // therefore be enough to start the finish, within the two frames this call runs.
    level.moveMouseTo(RouteScene::kFinish);
    EXPECT_TRUE(level.finish->taken());
    EXPECT_EQ(level.finish->finishCam->priority(), 2);
    level.framesFor(4.5f);
    EXPECT_EQ(level.session.engine().log().count("winn"), 1);
}

TEST(FinishTest, AMouseThatLeavesAndComesBackWinsOnce) {
    RouteScene level(5);
    level.startPlay();
    level.reachTargets();
    level.moveMouseTo(kFinishEdge);
    level.framesFor(4.5f);
    ASSERT_EQ(level.count("Cheese"), 4);
    // Well clear of the mat, whose near edge is at z = 28.5, so the following move is a genuine
    // second entry.
    level.moveMouseTo(Vec3(0.0f, 0.0f, 20.0f));
    level.moveMouseTo(kFinishEdge);
    // Waits the full length of a sequence again, so that a second set of children, cheeses or a
    // second win would have time to appear in the counts.
    level.framesFor(4.5f);
    EXPECT_EQ(level.count("Child"), 3);
    EXPECT_EQ(level.count("Cheese"), 4);
    EXPECT_EQ(level.session.engine().log().count("winn"), 1);
}

TEST(FinishTest, AnythingButTheMouseIsIgnored) {
    RouteScene level(2);
    level.mouse->setTag("cat");
    level.moveMouseTo(kFinishEdge);
    level.framesFor(3.0f);
    EXPECT_EQ(level.finish->finishCam->priority(), 0);
    EXPECT_EQ(level.count("Child"), 0);
}

TEST(ChildHamsterTest, WalksToThePointAndStopsFourTenthsShort) {
    struct Case {
        const char* what;
        Vec3 from;
        float seconds;
    };
    // From 1 m away facing the point, about 0.6 s of walking; from 0.3 m it stops at once.
    for (const Case c : {Case{"1 m away", Vec3(0.0f, 0.0f, -1.0f), 0.8f},
                         Case{"within 0.4 m", Vec3(0.0f, 0.0f, -0.3f), 0.0f}}) {
        SCOPED_TRACE(c.what);
        RouteScene level(1);
        SceneObject& point = *level.finish->finishPoint;
        SceneObject& child = level.scene().createObject("Child");
        child.transform().setPosition(point.transform().position() + c.from);
        auto& body = child.addComponent<Rigidbody>();
        // This child has no collider to rest on the floor, so gravity would pull it down and spoil
        // the distance to the point.
        body.setUseGravity(false);
        body.setConstraints(RigidbodyConstraints{RigidbodyConstraints::FreezeRotation});
        child.addComponent<Animator>().addParameter("speed", ParameterKind::Float);
        auto& walker = child.addComponent<ChildHamster>();
        // No play is started and no target reached: the walk needs only the point it is given.
        walker.HamsterMovePosition(point);
        // Zero seconds marks the case that must be finished when the call returns, so it is
        // checked before any frame runs.
        if (c.seconds == 0.0f) {
            EXPECT_EQ(child.getComponent<Animator>()->getFloat("speed"), 0.0f)
                << "1 and back to 0 in the call";
            EXPECT_TRUE(test_support::near(body.velocity(), Vec3(0.0f)));
            continue;
        }
        EXPECT_EQ(child.getComponent<Animator>()->getFloat("speed"), 1.0f);
        // Sampled in mid-walk: at 1 m/s the child has covered about 0.3 m of the 0.6 m it has to
        // go.
        level.framesFor(0.3f);
        EXPECT_NEAR(body.velocity().z, 1.0f, 0.05f) << "1 m/s straight on";
        // The remaining 0.5 s brings the total to 0.8 s, about 0.2 s more than the walk takes,
        // which leaves time to come to rest.
        level.framesFor(c.seconds - 0.3f);
        EXPECT_NEAR(distanceToPoint(level, child), 0.4f, 0.03f);
        EXPECT_EQ(child.getComponent<Animator>()->getFloat("speed"), 0.0f);
        EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 0.05f);
    }
}

}  // namespace
}  // namespace scurry::game
