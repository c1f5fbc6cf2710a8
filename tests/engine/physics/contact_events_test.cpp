/*
 * Drives bodies into walls and triggers in a PhysicsScene and checks which entries the listeners
 * on both sides write down. The usual order is to build the objects, attach a RecordingListener to
 * each, set a velocity, step the world and compare the logs. An entry is written when a touch
 * begins, so the length of a log counts separate touches, not steps spent touching. Logs keep
 * growing through a test, and later checks include the earlier entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "tests/support/physics_scene.h"
#include "tests/support/recording_listener.h"

namespace scurry {
namespace {

using test_support::PhysicsScene;
using test_support::RecordingListener;

/// Tags `object` and writes down every contact and trigger entry it hears.
RecordingListener& listen(SceneObject& object, std::string tag) {
    // The tag is what the other side's log will show for this object, so it has to be set before
    // the world is stepped.
    object.setTag(std::move(tag));
    return object.addComponent<RecordingListener>();
}

/// A ball rolling to and fro along x through the origin, without gravity.
Rigidbody& shuttle(PhysicsScene& world, Vec3 from) {
    Rigidbody& ball = world.ball("Ball", from);
    ball.setUseGravity(false);
    return ball;
}

TEST(ContactEvents, ContactBeginsOnceForEachNewTouchAndTellsBothSides) {
    PhysicsScene world;
    BoxCollider& wall = world.box("Wall", Vec3(0, 0, 0), Vec3(1, 4, 4));
    RecordingListener& wallLog = listen(wall.object(), "wall");
    Rigidbody& ball = shuttle(world, Vec3(-3, 0, 0));
    RecordingListener& ballLog = listen(ball.object(), "mouse");

    ball.setVelocity(Vec3(5, 0, 0));
    world.steps(30);
    // An exact list rather than a search: a second entry for the same touch would fail here.
    ASSERT_EQ(ballLog.heard, std::vector<std::string>{"contact wall via Wall"});
    EXPECT_EQ(wallLog.heard, std::vector<std::string>{"contact mouse via Ball"});

    // Pressed against the wall step after step: still one touch.
    ball.setUseGravity(false);
    // The force is added again before each single step, so the ball is pushed at the wall
    // throughout instead of coming to rest beside it.
    for (int i = 0; i < 20; ++i) {
        ball.addForce(Vec3(50, 0, 0));
        world.steps(1);
    }
    EXPECT_EQ(ballLog.heard.size(), 1u);

    // Away and back again: a second touch.
    ball.setVelocity(Vec3(-5, 0, 0));
    // The ball has to part from the wall before it returns, or the next hit would still belong to
    // the first touch.
    world.steps(20);
    ball.setVelocity(Vec3(5, 0, 0));
    world.steps(30);
    EXPECT_EQ(ballLog.heard.size(), 2u);
    EXPECT_EQ(wallLog.heard.size(), 2u);
}

TEST(ContactEvents, ATagTestReadsTheObjectThatOwnsTheOtherBody) {
    PhysicsScene world;
    BoxCollider& wall = world.box("Wall", Vec3(0, 0, 0), Vec3(1, 4, 4));
    RecordingListener& wallLog = listen(wall.object(), "wall");
    // The cat's collider sits on a child without a tag of its own; its body is on the tagged root.
    SceneObject& cat = world.object("Cat", Vec3(-3, 0, 0));
    // The tag goes on the root, where the body is, while the collider goes on the child.
    cat.setTag("cat");
    auto& body = cat.addComponent<Rigidbody>();
    body.setUseGravity(false);
    SceneObject& head = world.object("Head", Vec3(-3, 0, 0), &cat);
    // Head has no Rigidbody of its own, so its sphere belongs to the body on Cat, its parent.
    head.addComponent<SphereCollider>();
    RecordingListener& headLog = listen(head, "Untagged");
    RecordingListener& catLog = cat.addComponent<RecordingListener>();

    body.setVelocity(Vec3(5, 0, 0));
    world.steps(30);
    // The two names come from different objects: the tag from the body's owner, Cat, and the name
    // after "via" from the collider's object, Head.
    EXPECT_EQ(wallLog.heard, std::vector<std::string>{"contact cat via Head"});
    // Both the collider's object and the body's object hear of the wall.
    EXPECT_EQ(headLog.heard, std::vector<std::string>{"contact wall via Wall"});
    EXPECT_EQ(catLog.heard, std::vector<std::string>{"contact wall via Wall"});
}

TEST(ContactEvents, ATriggerHearsEachEntryOnceAndTheEntrantHearsOfTheTrigger) {
    PhysicsScene world;
    BoxCollider& target = world.box("Target", Vec3(0, 0, 0), Vec3(1, 1, 1));
    target.setTrigger(true);
    RecordingListener& targetLog = listen(target.object(), "Untagged");
    Rigidbody& ball = shuttle(world, Vec3(-3, 0, 0));
    RecordingListener& ballLog = listen(ball.object(), "mouse");

    ball.setVelocity(Vec3(5, 0, 0));
    // Enough steps to enter the box and leave it on the far side; the whole passage still makes
    // one entry.
    world.steps(60);
    EXPECT_GT(ball.transform().position().x, 2.0f) << "a trigger stops nothing";
    EXPECT_EQ(targetLog.heard, std::vector<std::string>{"trigger mouse"});
    EXPECT_EQ(ballLog.heard, std::vector<std::string>{"trigger Untagged"});

    ball.setVelocity(Vec3(-5, 0, 0));
    world.steps(60);
    // Coming back through the box after leaving it is a new entry.
    EXPECT_EQ(targetLog.heard.size(), 2u);
}

TEST(ContactEvents, SwitchedOffCollidersAndBodiesTouchNothing) {
    struct Case {
        const char* what;
        // A plain function pointer, which lambdas without captures convert to; it can be compared,
        // and the check on the wall's log relies on that.
        void (*switchOff)(BoxCollider& wall, Rigidbody& ball);
    };
    const Case cases[] = {
        {"collider disabled", [](BoxCollider& wall, Rigidbody&) { wall.setEnabled(false); }},
        {"object inactive", [](BoxCollider& wall, Rigidbody&) { wall.object().setActive(false); }},
        {"object destroyed", [](BoxCollider& wall, Rigidbody&) { wall.object().destroy(); }},
        {"collisions off", [](BoxCollider&, Rigidbody& ball) { ball.setDetectCollisions(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsScene world;
        BoxCollider& wall = world.box("Wall", Vec3(0, 0, 0), Vec3(1, 4, 4));
        RecordingListener& wallLog = listen(wall.object(), "wall");
        Rigidbody& ball = shuttle(world, Vec3(-3, 0, 0));
        RecordingListener& ballLog = listen(ball.object(), "mouse");
        // One step with everything switched on and the ball still far from the wall, so each case
        // removes something the simulation already holds.
        world.steps(1);
        c.switchOff(wall, ball);
        ball.setVelocity(Vec3(5, 0, 0));
        world.steps(60);
        EXPECT_TRUE(ballLog.heard.empty());
        // The wall's listener sits on the wall's object, so once that is destroyed its log must
        // not be read; || stops before reaching it. The destroyed case is found by its index, 2,
        // which has to change if the cases are reordered.
        EXPECT_TRUE(c.switchOff == cases[2].switchOff || wallLog.heard.empty());
        EXPECT_GT(ball.transform().position().x, 2.0f) << "it passed where the wall was";
        // Queries miss whatever was switched off.
        const Vec3 above =
            ball.detectCollisions() ? Vec3(0, 5, 0) : ball.transform().position() + Vec3(0, 5, 0);
        // The ray drops through the place of whatever was switched off: the wall at the origin, or
        // the ball itself when its collisions are off. The ball is then past x = 2, where the wall
        // is not in the ray's way.
        EXPECT_FALSE(world.physics().raycast(above, Vec3(0, -1, 0), 10.0f));
    }
}

TEST(ContactEvents, ACompoundReportsWhichOfItsCollidersEnteredATrigger) {
    PhysicsScene world;
    BoxCollider& area = world.box("Area", Vec3(0, 0, 3), Vec3(1, 1, 1));
    area.setTrigger(true);
    RecordingListener& entered = area.object().addComponent<RecordingListener>();
    SceneObject& cart = world.object("Cart", Vec3(0, 0, 0));
    auto& body = cart.addComponent<Rigidbody>();
    body.setUseGravity(false);
    // Both spheres move along z with the cart. Front, at x = 0, heads straight into the area,
    // while Side, at x = 2 with radius 0.2, comes no nearer than x = 1.8 and passes beside it.
    world.object("Front", Vec3(0, 0, 0), &cart).addComponent<SphereCollider>().setRadius(0.2f);
    world.object("Side", Vec3(2, 0, 0), &cart).addComponent<SphereCollider>().setRadius(0.2f);
    body.setVelocity(Vec3(0, 0, 5));
    world.steps(30);
    EXPECT_EQ(entered.via("trigger"), std::vector<std::string>{"Front"});
}

}  // namespace
}  // namespace scurry
