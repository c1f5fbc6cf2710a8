// The human: walking whatever the game's flags, running from the mouse in sight, passing through other
// characters.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/enemies/characters_scene.h"
#include "tests/support/scene_geometry.h"

namespace scurry::game {
namespace {

using States = HumanControl::States;

using test_support::touching;
using test_support::yawOf;

// Puts one or two humans in a small scene, steps it frame by frame and reads back behaviour,
// heading, speed and physics settings. Two headings are in play: humanRotation, which the search
// keeps and changes at walls, and the object's actual yaw, which an escape turns without touching
// humanRotation. Contacts come either from real physics, as when two humans meet, or from a
// hand-made call to onContactBegin. A first frame runs before a state or contact is forced, and
// speeds are set to zero where walking would disturb the measurement.
TEST(HumanControl, TheMouseInSightSendsItAwayFasterAndOutOfSightBackOnItsSearch) {
    CharactersScene s;
    HumanControl& human = s.makeHuman();
    human.walkSpeed = 1.0f;
    human.followSpeed = 2.5f;
    HumanVision& vision = s.makeVision(human);
    // The mouse stands about 27 degrees to the right of straight ahead (1.5 across, 3 forward).
    // Yaw grows to the right, so fleeing it must give a negative yaw.
    SceneObject& mouse = s.target(Vec3(1.5f, 0.75f, 3.0f));
    human.hamster = &mouse;

    s.frames(1);
    EXPECT_EQ(human.currentBehaviour, States::escaping) << "the sight looks every frame";
    ASSERT_EQ(vision.visibleTargets.size(), 1u);
    EXPECT_EQ(vision.visibleTargets[0].get(), &mouse);
    s.frames(3);
    EXPECT_LT(yawOf(human.object()), -10.0f) << "turning left, away from the mouse on its right";
    EXPECT_FLOAT_EQ(human.moveSpeed, 2.5f);
    EXPECT_NEAR(glm::length(human.hamsterRigidbody()->velocity()), 2.5f, 1e-3f);
    EXPECT_TRUE(human.animator()->getBool("follow"));
    EXPECT_EQ(human.humanRotation, 0.0f) << "running away leaves the search heading alone";

    mouse.transform().setPosition(Vec3(0.0f, 0.75f, -4.0f));  // behind it
    // Two frames are enough to return because the search heading is still 0: the human turns back
    // to a stored value and does not have to find a new one.
    s.frames(2);
    EXPECT_EQ(human.currentBehaviour, States::searching);
    EXPECT_TRUE(vision.visibleTargets.empty());
    EXPECT_FLOAT_EQ(human.moveSpeed, 1.0f);
    EXPECT_FALSE(human.animator()->getBool("follow"));
    EXPECT_NEAR(yawOf(human.object()), 0.0f, 1.0f) << "straight back on the search heading";
}

TEST(HumanControl, AMouseRightAtItsPositionGivesNoSideAndNoTurn) {
    CharactersScene s;
    HumanControl& human = s.makeHuman();
    // With no walking speed the human is still exactly on the mouse's position when the escape
    // begins, so the offset between them is zero.
    human.walkSpeed = 0.0f;
    human.followSpeed = 2.0f;
    SceneObject& mouse = s.object("Hamster", human.transform().position());
    human.hamster = &mouse;
    s.frames(1);
    human.currentBehaviour = States::escaping;  // as its sight would, with the eye behind it
    s.frames(1);
    const Quat q = human.transform().rotation();
    // Normalising a zero offset divides 0 by 0, and the resulting NaN would spread through the
    // rotation. This is asserted before the yaw is read, since a yaw taken from such a rotation
    // means nothing.
    ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
    EXPECT_EQ(yawOf(human.object()), 0.0f);
    EXPECT_FLOAT_EQ(human.moveSpeed, 2.0f) << "it still runs";
    EXPECT_TRUE(human.animator()->getBool("follow"));
}

TEST(HumanControl, ItWalksAndTurnsAtWallsWhateverTheGamesFlags) {
    struct Case {
        const char* what;
        bool startActive;
        bool isGameActive;
    };
    const Case cases[] = {
        {"before the start button", false, false},
        {"in play", true, true},
        {"after the game has ended", true, false},
    };
    for (const Case& c : cases) {
        CharactersScene room;
        room.globals.startActive = c.startActive;
        room.globals.isGameActive = c.isGameActive;
        HumanControl& human = room.makeHuman();
        human.walkSpeed = 1.2f;
        // The block lies on the ahead-right probe, which runs along (1, 0, 2): at z = 1.1 that ray
        // is at x = 0.55.
        room.wall(Vec3(0.55f, 0.75f, 1.1f), Vec3(0.2f, 1.5f, 0.2f));  // ahead-right
        room.frames(1);
        // One frame of turning at 66 degrees per second is 66 / 60 = 1.1 degrees, negative because
        // a wall on the right turns the human left.
        EXPECT_FLOAT_EQ(human.humanRotation, -66.0f * kFrame) << c.what;
        EXPECT_NEAR(glm::length(human.hamsterRigidbody()->velocity()), 1.2f, 1e-3f) << c.what;
        // Thirty frames at 1.2 m/s make a path of about 0.6 m. The check asks for only 0.2 m along
        // z, which leaves room for the turning on the way.
        room.frames(30);
        EXPECT_GT(human.transform().position().z, 0.2f) << c.what << ": walked on";
    }
}

TEST(HumanControl, TwoHumansWalkingIntoEachOtherPassThroughForATenthOfASecond) {
    CharactersScene s;
    HumanControl& first = s.makeHuman(Vec3(0.0f, 0.75f, 0.0f), "First");
    HumanControl& second = s.makeHuman(Vec3(0.0f, 0.75f, 1.0f), "Second");
    second.humanRotation = 180.0f;  // its search turns it to face the first
    Collider& firstCollider = *first.getComponent<Collider>();
    Collider& secondCollider = *second.getComponent<Collider>();
    int frame = 0;
    // The first human's collider going off is the sign that they have met. The limit of 120
    // frames, two seconds, ends the loop if they never do.
    while (firstCollider.enabled() && frame < 120) {
        s.frames(1);
        ++frame;
    }
    ASSERT_LT(frame, 120) << "they met";
    EXPECT_FALSE(secondCollider.enabled()) << "both pass";
    EXPECT_FALSE(first.hamsterRigidbody()->useGravity());
    // Without a collider nothing holds the body up, so its height is frozen and gravity is off
    // while it passes. The exact comparison also shows that the freeze on rotation is replaced for
    // that time, not added to.
    EXPECT_EQ(first.hamsterRigidbody()->constraints(),
              RigidbodyConstraints{RigidbodyConstraints::FreezePositionY});
    int untilSolid = 0;
    while (!firstCollider.enabled() && untilSolid < 60) {
        s.frames(1);
        ++untilSolid;
    }
    // Counting starts after the frame in which the collider went off: 6 / 60 = 0.1 s.
    EXPECT_EQ(untilSolid, 6) << "frames of 1/60 s";
    EXPECT_TRUE(first.hamsterRigidbody()->useGravity());
    EXPECT_EQ(first.hamsterRigidbody()->constraints(),
              RigidbodyConstraints{RigidbodyConstraints::FreezeRotation});
}

TEST(HumanControl, ACatPassesThroughItAWallTurnsItAroundAndTheMouseDoesNothing) {
    struct Case {
        const char* tag;
        bool passes;
        float turn;
    };
    const Case cases[] = {{"cat", true, 0.0f}, {"wall", false, 180.0f}, {"mouse", false, 0.0f}};
    for (const Case& c : cases) {
        CharactersScene s;
        HumanControl& human = s.makeHuman();
        human.walkSpeed = 0.0f;
        SceneObject& other = s.object("Other", Vec3(0.0f, 0.75f, 1.0f));
        other.setTag(c.tag);
        s.frames(1);
        const float before = human.humanRotation;
        // The contact is handed straight to the handler, so the checks below see its effect before
        // another frame can turn or move the human.
        human.onContactBegin(touching(other));
        EXPECT_EQ(!human.getComponent<Collider>()->enabled(), c.passes) << c.tag;
        EXPECT_FLOAT_EQ(human.humanRotation - before, c.turn) << c.tag;
        EXPECT_EQ(human.currentBehaviour, States::searching) << c.tag;
        EXPECT_EQ(s.losses.count("lose"), 0) << c.tag << ": the human catches nothing";
        // One frame more than the six that passing through takes, so the cat's case is solid
        // again; in the other two cases the collider was never off.
        s.frames(7);
        EXPECT_TRUE(human.getComponent<Collider>()->enabled()) << c.tag;
    }
}

}  // namespace
}  // namespace scurry::game
