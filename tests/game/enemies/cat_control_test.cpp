// The cat: patrol turns, the chase, the catch, passing through other characters, and the stun.

#include <gtest/gtest.h>

#include <set>

#include "tests/support/cat_scene.h"
#include "tests/support/scene_geometry.h"

namespace scurry::game {
namespace {

using States = CatControl::States;

using test_support::touching;
using test_support::yawOf;

TEST(CatControl, TheSearchTurnsAwayFromWallsAheadRightAndAheadLeft) {
    // The third case puts a plain wall ahead-left as well. If the probing went on past the table,
    // that wall would give a turn of 1, so the expected 0 shows that it stopped.
    struct Case {
        const char* what;
        Vec3 wallAt;
        const char* tag;
        // A zero vector stands for no second wall, and the loop compares with exactly that before
        // building one. A second wall could therefore not be placed at the origin.
        Vec3 otherWallAt;
        float turn;  // in units of 66 degrees per second
    };
    // A probe ahead-right runs through (0.72, 1.43) at 1.6 m, ahead-left through (-0.72, 1.43).
    const Case cases[] = {
        {"a wall ahead-right turns the cat left", {0.75f, 0.75f, 1.45f}, "wall", {}, -1.0f},
        {"a wall ahead-left turns it right", {-0.75f, 0.75f, 1.45f}, "wall", {}, 1.0f},
        {"a table ahead-right stops the probing without a turn",
         {0.75f, 0.75f, 1.45f},
         "table",
         {-0.75f, 0.75f, 1.45f},
         0.0f},
    };
    for (const Case& c : cases) {
        CatScene room;
        CatControl& cat = room.makeCat();
        // With no walking speed the cat turns on the spot, so the walls stay at the distances the
        // probe points above were worked out for.
        cat.walkSpeed = 0.0f;
        cat.rotSpeed = 1.5f;
        room.wall(c.wallAt, Vec3(0.3f, 1.5f, 0.3f), c.tag);
        if (c.otherWallAt != Vec3(0.0f)) {
            room.wall(c.otherWallAt, Vec3(0.3f, 1.5f, 0.3f));
        }
        room.play();
        room.frames(1);
        EXPECT_FLOAT_EQ(cat.humanRotation, c.turn * 66.0f * 1.5f * kFrame) << c.what;
        // 66 degrees a second × rotSpeed 1.5 = 99 degrees a second, over 1/60 s: 1.65 degrees.
        EXPECT_NEAR(cat.humanRotation, c.turn * 1.65f, 1e-5f) << c.what;
        EXPECT_NEAR(yawOf(cat.object()), cat.humanRotation, 1e-3f)
            << c.what << ": an upright cat starts from yaw 0";
        // Two more frames make three in all, so the turn has to add up to 3 × 1.65 = 4.95 degrees.
        // The wall must still be met by the probe after the cat has turned that far.
        room.frames(2);
        EXPECT_NEAR(cat.humanRotation, 3.0f * c.turn * 66.0f * 1.5f * kFrame, 1e-4f) << c.what;
    }
}

TEST(CatControl, AWallStraightAheadDrawsATurnOnceAndKeepsItUntilTheWayIsClear) {
    // Gathers the directions drawn over all seeds. One run can show just one of the two, so the
    // check that both come up has to wait until the loop is over.
    std::set<int> drawn;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        CatScene room;
        // The seed is set before the cat exists and before play starts, so each run draws the same
        // direction every time the test is run, and the result does not depend on luck.
        room.engine().random().seed(seed);
        CatControl& cat = room.makeCat();
        cat.walkSpeed = 0.0f;
        BoxCollider& ahead = room.wall(Vec3(0.0f, 0.75f, 1.6f), Vec3(0.3f, 1.5f, 0.3f));
        room.play();
        room.frames(2);  // armed by the start in the first frame
        // firstHitActive turns false once a direction has been drawn. The later frames rely on
        // this, since they check that rotateDirect is kept and not drawn again.
        ASSERT_FALSE(cat.firstHitActive);
        const int direction = cat.rotateDirect;
        ASSERT_TRUE(direction == -1 || direction == 1);
        drawn.insert(direction);
        // Measured from here because the cat may already have turned while the direction was
        // drawn. rotSpeed keeps its default, and the expected sum has no factor for it: 3 × 66 /
        // 60 = 3.3 degrees.
        const float before = cat.humanRotation;
        room.frames(3);
        EXPECT_NEAR(cat.humanRotation - before, direction * 3.0f * 66.0f * kFrame, 1e-4f) << "kept";
        EXPECT_EQ(cat.rotateDirect, direction);

        ahead.object().destroy();
        room.frames(2);
        EXPECT_TRUE(cat.firstHitActive) << "a clear way ahead lets the next wall draw again";
    }
    EXPECT_EQ(drawn, (std::set<int>{-1, 1})) << "both ways come up";
}

TEST(CatControl, AWallAheadInTheFrameBeforeTheCatIsArmedDoesNotTurnIt) {
    CatScene s;
    CatControl& cat = s.makeCat();
    cat.walkSpeed = 0.0f;
    s.wall(Vec3(0.0f, 0.75f, 1.6f), Vec3(0.3f, 1.5f, 0.3f));
    // The flags are set by hand, and one after the other, instead of through play(), because the
    // case needs the gap between a running game and an armed cat.
    s.globals.isGameActive = true;  // the game runs, but the start has not reached the cat yet
    s.frames(1);
    EXPECT_TRUE(cat.rotSerchDirect.empty());
    EXPECT_EQ(cat.humanRotation, 0.0f);
    EXPECT_TRUE(cat.firstHitActive) << "no direction drawn from an empty list";
    s.globals.startActive = true;
    // The first frame lets the start fill rotSerchDirect and the second leaves a probe with a
    // filled list. The wall has stood there all along, so the missing list alone held the turn
    // back.
    s.frames(2);
    EXPECT_FALSE(cat.rotSerchDirect.empty());
    EXPECT_NE(cat.humanRotation, 0.0f);
}

TEST(CatControl, TheConeSwitchesTheCatBetweenSearchAndChaseEveryTenthOfASecond) {
    CatScene s;
    CatControl& cat = s.makeCat();
    cat.walkSpeed = 1.0f;
    cat.followSpeed = 2.5f;
    FieldOfView& cone = s.makeCone(&cat.object(), Vec3(0.0f, 0.3f, 0.0f));
    // The mouse stands about 3.4 m away, 26.6 degrees to the right of straight ahead (atan of 1.5
    // / 3). That is inside the cone and far enough off the axis for the turn towards it to show.
    SceneObject& mouse = s.target(Vec3(1.5f, 0.3f, 3.0f));
    cat.hamster = &mouse;
    s.play();
    // Five frames are 0.083 s, just short of the first search. Two more make 0.117 s, just past
    // it.
    s.frames(5);
    EXPECT_EQ(cat.currentBehaviour, States::searching) << "the first search comes after 0.1 s";
    s.frames(2);
    EXPECT_EQ(cat.currentBehaviour, States::following);
    ASSERT_EQ(cone.visibleTargets.size(), 1u);
    EXPECT_EQ(cone.visibleTargets[0].get(), &mouse);

    // The search changes the state, and the cat acts on it when it next updates. Speed, velocity
    // and the animator flag are therefore checked one frame after the state.
    s.frames(1);
    EXPECT_FLOAT_EQ(cat.moveSpeed, 2.5f);
    EXPECT_NEAR(glm::length(cat.catRigidbody()->velocity()), 2.5f, 1e-3f);
    EXPECT_GT(yawOf(cat.object()), 0.0f) << "turning towards the mouse on its right";
    EXPECT_TRUE(cat.animator()->getBool("follow"));

    mouse.transform().setPosition(Vec3(0.0f, 0.3f, -3.0f));  // behind the cat
    // Eight frames have passed by now, 0.133 s. Six more reach 0.233 s, which takes in the second
    // search at about 0.2 s and a cat update after it.
    s.frames(6);
    EXPECT_EQ(cat.currentBehaviour, States::searching);
    EXPECT_FLOAT_EQ(cat.moveSpeed, 1.0f);
    EXPECT_FALSE(cat.animator()->getBool("follow"));
}

TEST(CatControl, TouchingTheMouseAnnouncesTheLossOnceWhateverTheState) {
    for (States state : {States::searching, States::following, States::idle}) {
        CatScene room;
        CatControl& cat = room.makeCat();
        SceneObject& mouse = room.target(Vec3(0.0f, 0.3f, 2.0f));
        cat.hamster = &mouse;
        room.play();
        room.frames(1);
        // The state is forced after the frame has run, and the contact is then handed in directly,
        // so neither the cat's update nor the physics can change the state in between.
        cat.currentBehaviour = state;
        cat.onContactBegin(touching(mouse));
        EXPECT_EQ(room.losses.count("lose"), 1) << static_cast<int>(state);
        EXPECT_EQ(cat.currentBehaviour, States::caught);
        EXPECT_TRUE(cat.mouseCaughtActive);
        EXPECT_EQ(cat.moveSpeed, 0.0f);
        cat.onContactBegin(touching(mouse));
        EXPECT_EQ(room.losses.count("lose"), 1) << "told once";

        // The manager's reaction would stop the game; while it still runs, the caught cat faces the mouse.
        mouse.transform().setPosition(Vec3(2.0f, 0.75f, 0.0f));
        room.frames(1);
        // Yaw counts from +z towards +x, so a mouse straight along +x is at 90 degrees. The tight
        // tolerance after a single frame means the caught cat faces it at once and does not turn
        // at its search rate.
        EXPECT_NEAR(yawOf(cat.object()), 90.0f, 0.1f);
    }
}

TEST(CatControl, AnotherCharacterIsPassedThroughForHalfASecondAndAWallTurnsTheCatAround) {
    CatScene s;
    CatControl& cat = s.makeCat();
    SceneObject& other = s.object("Other Cat", Vec3(0.0f, 0.75f, 1.0f));
    other.setTag("cat");
    s.play();
    s.frames(1);
    cat.onContactBegin(touching(other));
    auto* collider = cat.getComponent<Collider>();
    Rigidbody& body = *cat.catRigidbody();
    EXPECT_FALSE(collider->enabled());
    // With its collider off the body has nothing to stand on. Gravity is therefore switched off
    // and the height frozen for the same time, or the cat would sink through the floor.
    EXPECT_FALSE(body.useGravity());
    EXPECT_EQ(body.constraints(), RigidbodyConstraints{RigidbodyConstraints::FreezePositionY});
    // 29 frames are 0.483 s and the two after them make 0.517 s, so the pair of checks encloses
    // the half second without depending on the exact frame.
    s.frames(29);
    EXPECT_FALSE(collider->enabled()) << "still passing through just before 0.5 s";
    s.frames(2);
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(body.useGravity());
    // Compared as a whole value: the frozen rotation has to come back and the frozen height has to
    // be gone, or the cat could tip over or hang at one height.
    EXPECT_EQ(body.constraints(), RigidbodyConstraints{RigidbodyConstraints::FreezeRotation});
    EXPECT_EQ(s.losses.count("lose"), 0);

    SceneObject& wallObject = s.wall(Vec3(0.0f, 0.75f, 4.0f), Vec3(2.0f, 1.5f, 0.2f)).object();
    const float before = cat.humanRotation;
    cat.onContactBegin(touching(wallObject));
    EXPECT_FLOAT_EQ(cat.humanRotation, before + 180.0f);
}

TEST(CatControl, AStunStopsASearchingCatForTwoSecondsButNotAChasingOne) {
    CatScene s;
    CatControl& cat = s.makeCat();
    cat.walkSpeed = 1.6f;
    cat.followSpeed = 2.4f;
    s.play();
    s.frames(2);
    ASSERT_NEAR(glm::length(cat.catRigidbody()->velocity()), 1.6f, 1e-3f);

    cat.hitActive = false;  // as a prop does before it stuns
    // Set by hand as a marker. A cat that searches normally clears this flag, so finding it still
    // true later shows that the stunned search did not write it.
    cat.animator()->setBool("follow", true);
    cat._stuning();
    s.frames(60);
    EXPECT_EQ(glm::length(cat.catRigidbody()->velocity()), 0.0f) << "a searching cat stands";
    EXPECT_TRUE(cat.animator()->getBool("Idle"));
    EXPECT_TRUE(cat.animator()->getBool("follow")) << "the search leaves follow alone while stunned";
    EXPECT_FALSE(cat.hitActive) << "no second stun meanwhile";
    // 60 + 61 frames are 2.017 s, just past the two seconds. The walking speed is checked one
    // frame later, when the cat has updated without the stun.
    s.frames(61);
    EXPECT_TRUE(cat.hitActive);
    EXPECT_FALSE(cat.animator()->getBool("Idle"));
    s.frames(1);
    EXPECT_NEAR(glm::length(cat.catRigidbody()->velocity()), 1.6f, 1e-3f) << "walking at its start speed";

    SceneObject& mouse = s.target(Vec3(0.0f, 0.75f, 3.0f));
    cat.hamster = &mouse;
    cat.currentBehaviour = States::following;
    cat.hitActive = false;
    cat._stuning();
    s.frames(1);
    // Set again so that the second frame starts in the chase, whatever state the first one left
    // behind.
    cat.currentBehaviour = States::following;  // no cone: hold the chase by hand
    s.frames(1);
    EXPECT_NEAR(glm::length(cat.catRigidbody()->velocity()), 2.4f, 1e-3f) << "a stunned chase goes on";
}

TEST(CatControl, WinAndLossReactionsLogAndAnimate) {
    CatScene s;
    CatControl& cat = s.makeCat();
    s.frames(1);
    s.hub.Notify_WinObservers();
    // The odd spellings, here and in the loss message below, are the texts the cat logs, so they
    // have to stay in step with its code.
    EXPECT_EQ(s.engine().log().count("cat losee"), 1);
    EXPECT_TRUE(cat.animator()->isTriggerSet("sad"));
    // Cleared first, so that a true value afterwards can come from nothing but the reaction to the
    // loss.
    cat.animator()->setBool("Idle", false);
    s.hub.Notify_LoseObservers();
    EXPECT_EQ(s.engine().log().count("cat winn"), 1);
    EXPECT_TRUE(cat.animator()->getBool("Idle"));
}

}  // namespace
}  // namespace scurry::game
