// The hamster: still until a cat comes near in play, running straight on and turning only at walls,
// stopping once the cat is far enough, and a catch that loses the level.

#include <gtest/gtest.h>

#include "tests/game/enemies/characters_scene.h"
#include "tests/support/scene_geometry.h"

namespace scurry::game {
namespace {

using States = HamsterControl::States;

using test_support::touching;

TEST(HamsterControl, ItStaysPutBeforeACatComesNearAndBeforePlay) {
    struct Case {
        const char* what;
        bool inPlay;
        Vec3 catAt;
        States state;
    };
    // The second case expects toEscape although nothing moves: the area wakes the hamster before
    // play too, and just the running waits for the game.
    const Case cases[] = {
        {"in play, the cat far away", true, {0.0f, 0.75f, 8.0f}, States::Idle},
        {"the cat near, before play", false, {0.0f, 0.75f, 1.0f}, States::toEscape},
    };
    for (const Case& c : cases) {
        CharactersScene s;
        if (c.inPlay) {
            s.play();
        }
        HamsterControl& hamster = s.makeHamster();
        hamster.moveSpeed = 1.0f;
        s.makeCat(c.catAt).walkSpeed = 0.0f;
        s.frames(30);
        EXPECT_EQ(hamster.currentBehaviour, c.state) << c.what;
        EXPECT_EQ(hamster.hamsterRigidbody()->velocity(), Vec3(0.0f)) << c.what;
        // Compared exactly, without a tolerance, so even a tiny push in any of the 30 frames would
        // fail.
        EXPECT_EQ(hamster.transform().position(), Vec3(0.0f, 0.75f, 0.0f)) << c.what;
    }
}

TEST(HamsterControl, ACatComingNearSetsItRunningStraightOnNotAwayFromTheCat) {
    CharactersScene s;
    s.play();
    HamsterControl& hamster = s.makeHamster();
    hamster.moveSpeed = 1.0f;
    CatControl& cat = s.makeCat(Vec3(-4.0f, 0.75f, 0.0f));
    cat.humanRotation = 90.0f;  // the cat's search heads it along +x, at the hamster's left
    s.frames(1);
    ASSERT_EQ(hamster.currentBehaviour, States::Idle);
    int frame = 0;
    // The limit of 240 frames, 4 s, ends the loop if the cat never arrives. The assertion after it
    // then fails instead of the test hanging.
    while (hamster.currentBehaviour != States::toEscape && frame < 240) {
        s.frames(1);
        ++frame;
    }
    ASSERT_LT(frame, 240) << "the cat came into the area";
    EXPECT_TRUE(CharactersScene::areaOf(hamster).checkActive);
    // The state changes first and the velocity follows when the hamster next updates, so one more
    // frame is needed here.
    s.frames(1);
    EXPECT_EQ(hamster.hamsterRigidbody()->velocity(), Vec3(0.0f, 0.0f, 1.0f));
    s.frames(30);
    EXPECT_EQ(hamster.currentBehaviour, States::toEscape);
    EXPECT_EQ(hamster.hamsterRotation, 0.0f) << "no wall, no turn";
    EXPECT_NEAR(hamster.transform().position().x, 0.0f, 1e-4f) << "not steered away from the cat";
    // 31 frames at 1 m/s since it was woken make about 0.517 m, which the tolerance allows for.
    EXPECT_NEAR(hamster.transform().position().z, 0.5f, 0.05f);
}

TEST(HamsterControl, ItStopsOnceTheCatIsFurtherThanThreeAndAHalfMetres) {
    struct Case {
        float distance;
        bool running;
    };
    // 3.5 still counts as near and 3.501 does not, so the hamster stops strictly beyond the limit.
    const Case cases[] = {{3.0f, true}, {3.5f, true}, {3.501f, false}};
    for (const Case& c : cases) {
        CharactersScene s;
        HamsterControl& hamster = s.makeHamster();
        // At 1 m the cat is inside the area's radius of 1.5 m, which wakes the hamster. The
        // stopping distance is larger than that, so a cat at 3 m has left the area and the hamster
        // runs on. play() is not called, so the hamster stays at the origin and the distances are
        // exact.
        CatControl& cat = s.makeCat(Vec3(0.0f, 0.75f, 1.0f));
        s.frames(2);
        ASSERT_EQ(hamster.currentBehaviour, States::toEscape) << c.distance;
        cat.transform().setPosition(Vec3(c.distance, 0.75f, 0.0f));
        s.frames(3);
        EXPECT_EQ(hamster.currentBehaviour, c.running ? States::toEscape : States::Idle) << c.distance;
        EXPECT_EQ(CharactersScene::areaOf(hamster).checkActive, c.running) << c.distance;
    }
}

TEST(HamsterControl, OnceStoppedItIsNoLongerDrivenAndKeepsItsSpeedUntilPhysicsSlowsIt) {
    CharactersScene s;
    s.play();
    HamsterControl& hamster = s.makeHamster();
    hamster.moveSpeed = 1.0f;
    CatControl& cat = s.makeCat(Vec3(0.0f, 0.75f, -1.0f));
    cat.walkSpeed = 0.0f;
    s.frames(3);
    Rigidbody& body = *hamster.hamsterRigidbody();
    // Clearing the velocity by hand tells driving from coasting: a driven body is back at 1 m/s a
    // frame later. The same step is repeated below once the hamster is idle, and there the body
    // stays at rest.
    body.setVelocity(Vec3(0.0f));
    s.frames(1);
    ASSERT_EQ(body.velocity(), Vec3(0.0f, 0.0f, 1.0f)) << "driven while running";

    // The hamster has run a little way along +z, so the cat is now slightly more than 5 m off,
    // well past the 3.5 m limit.
    cat.transform().setPosition(Vec3(0.0f, 0.75f, -5.0f));
    s.frames(3);
    EXPECT_EQ(hamster.currentBehaviour, States::Idle);
    EXPECT_NEAR(body.velocity().z, 1.0f, 1e-4f) << "the body keeps its speed";
    body.setVelocity(Vec3(0.0f));
    s.frames(3);
    EXPECT_EQ(body.velocity(), Vec3(0.0f)) << "nobody drives it";
}

TEST(HamsterControl, ACatCatchingItLosesTheLevelOnceAndTheFailPanelFollows) {
    CharactersScene s;
    SceneObject& failPanel = s.object("Fail Panel", Vec3(0.0f));
    failPanel.setActive(false);
    s.hub.failPanel = &failPanel;
    s.hub.Add_LoseObserver(s.hub);  // as the manager of a level scene registers itself
    s.play();
    s.globals.playerControlActive = true;
    HamsterControl& hamster = s.makeHamster();
    // Slower than the cat on purpose. Even if the hamster ran from the start, the 3 m would close
    // at 1.2 m/s in 2.5 s, far below the loop's limit of 600 frames, or 10 s.
    hamster.moveSpeed = 0.3f;
    CatControl& cat = s.makeCat(Vec3(0.0f, 0.75f, -3.0f));
    cat.walkSpeed = 1.5f;
    s.frames(1);
    int frame = 0;
    while (hamster.currentBehaviour != States::caughting && frame < 600) {
        s.frames(1);
        ++frame;
    }
    ASSERT_LT(frame, 600) << "the cat ran into the hamster";
    EXPECT_EQ(s.losses.count("lose"), 1);
    EXPECT_FALSE(s.globals.isGameActive);
    EXPECT_FALSE(s.globals.playerControlActive);
    // 119 frames are 1.983 s and two more make 2.017 s, so the two checks enclose the delay of two
    // seconds.
    s.frames(119);
    EXPECT_FALSE(failPanel.activeSelf()) << "the panel waits two seconds";
    s.frames(2);
    EXPECT_TRUE(failPanel.activeSelf());

    hamster.onContactBegin(touching(cat.object()));
    EXPECT_EQ(s.losses.count("lose"), 1) << "told once";
    EXPECT_EQ(hamster.currentBehaviour, States::caughting);
    SceneObject& wallObject = s.wall(Vec3(0.0f, 0.75f, 3.0f), Vec3(2.0f, 1.5f, 0.2f)).object();
    // The hamster is already caught here, so this also shows that a wall contact still adds its
    // half turn in that state.
    const float before = hamster.hamsterRotation;
    hamster.onContactBegin(touching(wallObject));
    EXPECT_FLOAT_EQ(hamster.hamsterRotation, before + 180.0f) << "a wall turns it around";
}

}  // namespace
}  // namespace scurry::game
