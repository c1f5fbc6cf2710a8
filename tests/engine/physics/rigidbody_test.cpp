/*
 * Runs small scenes for a fixed number of 0.02 s steps and compares where the bodies end up with
 * results worked out by hand. Most tests use balls of 0.5 m radius with gravity off, so that
 * distance is simply speed times time. Changes made between steps, such as forces, switches and
 * moved transforms, are judged after later steps have run, except where a test is about what shows
 * at once. The last test compares two whole runs with each other.
 */
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "tests/support/physics_scene.h"

namespace scurry {
namespace {

using test_support::PhysicsScene;

// Without gravity a ball keeps its height and speed unless something acts on it, which makes exact
// expectations possible.
Rigidbody& floatingBall(PhysicsScene& world, std::string name, Vec3 position, float mass) {
    Rigidbody& body = world.ball(std::move(name), position, mass);
    body.setUseGravity(false);
    return body;
}

TEST(Rigidbody, AForceActsForOneStepAndDependsOnMassWhileAnImpulseActsAtOnce) {
    PhysicsScene world;
    Rigidbody& light = floatingBall(world, "Light", Vec3(0, 5, 0), 1.0f);
    Rigidbody& heavy = floatingBall(world, "Heavy", Vec3(10, 5, 0), 4.0f);
    Rigidbody& kicked = floatingBall(world, "Kicked", Vec3(20, 5, 0), 4.0f);
    // Puts the bodies into the simulation before anything is applied to them.
    world.steps(1);

    light.addForce(Vec3(10, 0, 0));
    heavy.addForce(Vec3(10, 0, 0));
    kicked.addForce(Vec3(10, 0, 0), ForceMode::Impulse);
    // Queued forces wait for the next step; an impulse does not.
    EXPECT_FLOAT_EQ(light.velocity().x, 0.0f);
    // An impulse changes speed by impulse over mass: 10 / 4 = 2.5.
    EXPECT_FLOAT_EQ(kicked.velocity().x, 2.5f);

    world.steps(1);
    EXPECT_NEAR(light.velocity().x, 10.0f * 0.02f / 1.0f, 1e-5f);
    EXPECT_NEAR(heavy.velocity().x, 10.0f * 0.02f / 4.0f, 1e-5f);
    EXPECT_NEAR(kicked.velocity().x, 2.5f, 1e-5f);

    world.steps(5);
    // Spent after one step: the speed stays, it does not keep growing.
    EXPECT_NEAR(light.velocity().x, 0.2f, 1e-5f);
    // Six steps, not five: the step that used up the force already moved the ball at its new
    // speed.
    EXPECT_NEAR(light.transform().position().x, 0.2f * 0.02f * 6.0f, 1e-4f);
}

TEST(Rigidbody, DragDividesTheVelocityEachStep) {
    PhysicsScene world;
    Rigidbody& body = floatingBall(world, "Ball", Vec3(0, 5, 0), 1.0f);
    body.setDrag(5.0f);
    body.setVelocity(Vec3(0, 0, 3));
    world.steps(10);
    // Each step divides by 1 + 5 * 0.02 = 1.1, so ten leave 3 / 2.594, about 1.16 m/s. A drag that
    // subtracted 10% a step would give 1.05 and fail.
    EXPECT_NEAR(body.velocity().z, 3.0f / std::pow(1.0f + 5.0f * 0.02f, 10.0f), 1e-4f);
}

TEST(Rigidbody, FallsOntoTheFloorAndRestsThere) {
    PhysicsScene world;
    world.box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    Rigidbody& ball = world.ball("Ball", Vec3(0, 3, 0));
    world.steps(150);
    // Three seconds are enough to fall and settle. The floor's top is at y = 0, so a resting
    // ball's centre is at its radius.
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(ball.velocity()), 0.0f, 0.05f);
}

TEST(Rigidbody, AKinematicBodyFollowsItsTransformAndIsPushedByNothing) {
    PhysicsScene world;
    Rigidbody& pusher = world.ball("Pusher", Vec3(0, 0.5f, 0));
    pusher.setKinematic(true);
    Rigidbody& ball = floatingBall(world, "Ball", Vec3(2, 0.5f, 0), 1.0f);
    world.steps(1);

    ball.setVelocity(Vec3(-5, 0, 0));
    // On a dynamic ball this force would give a visible jump; a kinematic one has to ignore it.
    pusher.addForce(Vec3(0, 1000, 0));
    world.steps(20);
    EXPECT_FLOAT_EQ(pusher.transform().position().y, 0.5f);
    EXPECT_FLOAT_EQ(pusher.transform().position().x, 0.0f);
    // The balls touch at 1.0 m between centres. Had nothing stopped it, 5 m/s for 0.4 s would have
    // taken the ball from 2 to 0.
    EXPECT_GT(ball.transform().position().x, 0.9f) << "the ball bounced off, it did not pass through";

    // Moving it by its transform carries it, and what is in its way is shoved aside.
    for (int i = 0; i < 40; ++i) {
        // Small moves with a step after each: 40 * 0.05 = 2 m in all. One jump of 2 m would not
        // show that the ball is pushed along the way.
        pusher.transform().setPosition(pusher.transform().position() + Vec3(0.05f, 0, 0));
        world.steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 2.0f, 1e-4f);
    EXPECT_GT(ball.transform().position().x, pusher.transform().position().x + 0.9f);
}

TEST(Rigidbody, FrozenAxesNeitherMoveNorTurnAndCanBeChangedWhilePlaying) {
    PhysicsScene world;
    world.box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    Rigidbody& body = world.ball("Ball", Vec3(0, 0.5f, 0));
    // Height and z stay free, so the same push along x and z must show on one axis and not on the
    // other.
    body.setConstraints(
        RigidbodyConstraints{RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX});
    world.steps(1);
    body.setVelocity(Vec3(3, 0, 3));
    body.setAngularVelocity(Vec3(0, 90, 0));
    world.steps(25);
    EXPECT_NEAR(body.transform().position().x, 0.0f, 1e-5f);
    EXPECT_GT(body.transform().position().z, 1.0f);
    // Checks two things: the spin just given is refused, and sliding along the floor does not set
    // the ball rolling.
    EXPECT_TRUE(approxEqual(body.transform().eulerAngles(), Vec3(0.0f)));

    // An empty set frees all axes; at 3 m/s the ten steps below could cover 0.6 m.
    body.setConstraints(RigidbodyConstraints{});
    body.setVelocity(Vec3(3, 0, 0));
    world.steps(10);
    EXPECT_GT(body.transform().position().x, 0.3f);
}

TEST(Rigidbody, CollidersBelowABodyMoveWithItAsOneCompound) {
    PhysicsScene world;
    world.box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    // A dumbbell: two balls at the ends of an empty bar, the body's own object in the middle.
    SceneObject& dumbbell = world.object("Dumbbell", Vec3(0, 3, 0));
    dumbbell.addComponent<Rigidbody>();
    // The balls have colliders but no body of their own, so they belong to the nearest body above
    // them. Left starts half a metre lower and lands first, which forces the tip.
    world.object("Left", Vec3(-1, 3, 0), &dumbbell).addComponent<SphereCollider>();
    world.object("Right", Vec3(1, 3.5f, 0), &dumbbell).addComponent<SphereCollider>();
    world.steps(250);
    EXPECT_EQ(world.physics().simulatedBodyCount(), 1);
    // It lands on one ball, tips over and rests on both.
    EXPECT_NEAR(world.scene().find("Left")->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(world.scene().find("Right")->transform().position().y, 0.5f, 0.02f);
    // The offset between them is (2, 0.5, 0), so the distance is the root of 4 + 0.25. It must
    // survive the landing, since the parts of a compound don't shift.
    EXPECT_NEAR(glm::distance(world.scene().find("Left")->transform().position(),
                              world.scene().find("Right")->transform().position()),
                std::sqrt(4.25f), 1e-4f);
}

TEST(Rigidbody, SwitchingItsObjectOffTakesItOutOfTheWorldUntilItIsBack) {
    PhysicsScene world;
    Rigidbody& ball = floatingBall(world, "Ball", Vec3(0, 5, 0), 1.0f);
    ball.setVelocity(Vec3(1, 0, 0));
    world.steps(10);
    EXPECT_EQ(world.physics().simulatedBodyCount(), 1);

    ball.object().setActive(false);
    world.steps(10);
    EXPECT_EQ(world.physics().simulatedBodyCount(), 0);
    // 1 m/s for ten steps of 0.02 s is 0.2 m, and the ten steps spent inactive add nothing.
    EXPECT_NEAR(ball.transform().position().x, 0.2f, 1e-4f) << "an inactive body stays where it was";

    ball.object().setActive(true);
    world.steps(10);
    EXPECT_EQ(world.physics().simulatedBodyCount(), 1);
    EXPECT_NEAR(ball.transform().position().x, 0.4f, 1e-4f) << "and goes on at the speed it had";

    ball.object().destroy();
    world.steps(1);
    EXPECT_EQ(world.physics().simulatedBodyCount(), 0);
    EXPECT_EQ(world.scene().find("Ball", true), nullptr);
}

TEST(Rigidbody, SwitchingTheBodyOffTakesItAndItsCollidersOutOfTheWorld) {
    PhysicsScene world;
    world.box("Floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
    Rigidbody& ball = world.ball("Ball", Vec3(0, 0.5f, 0));
    world.steps(5);
    // Switches off the component, not the object. The collider is still enabled on an active
    // object, yet it must leave the world with its body.
    ball.setEnabled(false);
    world.steps(1);
    EXPECT_EQ(world.physics().simulatedBodyCount(), 0);
    // Code may move it where it likes: nothing meets it, and it meets nothing.
    Rigidbody& other = world.ball("Other", Vec3(3, 0.5f, 0));
    world.steps(5);
    const Vec3 before = other.transform().position();
    // Puts the ball exactly where the other one rests. If its collider were still there, the
    // overlap would throw the other ball aside.
    ball.transform().setPosition(Vec3(3, 0.5f, 0));
    world.steps(5);
    EXPECT_LT(glm::distance(other.transform().position(), before), 1e-4f)
        << "not pushed by the switched-off ball";
    RaycastHit hit;
    // Cast straight down from y = 3 through both balls, so a collider left behind could be hit
    // first.
    EXPECT_TRUE(world.physics().raycast(Vec3(3, 3, 0), Vec3(0, -1, 0), hit, 10.0f));
    EXPECT_EQ(hit.object(), &other.object()) << "a ray meets the other ball, not the switched-off one";
}

TEST(Rigidbody, ABodyBelowAMovingBodyIsNotCarriedAlongButMovesWhenCodeMovesItsParent) {
    PhysicsScene world;
    Rigidbody& root = floatingBall(world, "Root", Vec3(0, 5, 0), 1.0f);
    // A limb floating still below the root in the hierarchy: asleep before the root sets off.
    SceneObject& limb = world.object("Limb", Vec3(0, 5, 3), &root.object());
    limb.addComponent<SphereCollider>();
    limb.addComponent<Rigidbody>().setUseGravity(false);
    // Three seconds without motion let the limb fall asleep. The check below makes sure of it,
    // because the test is about a sleeping body that the simulation itself has no reason to move.
    world.steps(150);
    ASSERT_TRUE(limb.getComponent<Rigidbody>()->isSleeping());
    root.setVelocity(Vec3(1, 0, 0));
    world.steps(100);
    EXPECT_NEAR(root.transform().position().x, 2.0f, 1e-3f);
    EXPECT_TRUE(approxEqual(limb.transform().position(), Vec3(0, 5, 3)))
        << "the root's motion did not drag the limb";

    // The same parent and child as above, but now code makes the move: the limb goes from 5 to 9
    // with it.
    root.transform().setPosition(root.transform().position() + Vec3(0, 4, 0));
    world.steps(1);
    EXPECT_NEAR(limb.transform().position().y, 9.0f, 1e-3f) << "moving the parent by code carries the limb";
}

TEST(Rigidbody, BetweenStepsABodyIsShownPartWayAlongItsLastStep) {
    PhysicsScene world;
    Rigidbody& ball = floatingBall(world, "Ball", Vec3(0, 5, 0), 1.0f);
    ball.setVelocity(Vec3(3, 0, 0));
    world.steps(1);
    // Two frames of 1/60 s: the second runs one step and ends two thirds of the way to the next.
    world.engine().frame(1.0f / 60.0f);
    // Two frames are 0.0333 s: one step of 0.02 and 0.0133 left over, a fraction of 0.667. The
    // ball is then shown a third of a step, 3 * 0.02 / 3 = 0.02 m, behind its real position.
    world.engine().frame(1.0f / 60.0f);
    Vec3 shown;
    Quat turned;
    ASSERT_TRUE(world.physics().shownPose(ball.object(), shown, turned));
    const float x = ball.transform().position().x;
    EXPECT_NEAR(shown.x, x - 3.0f * 0.02f * (1.0f - world.engine().fixedStepFraction()), 1e-4f);
    EXPECT_GT(world.engine().fixedStepFraction(), 0.6f);

    // Code that moves the body wins: it is shown where it was put.
    ball.transform().setPosition(Vec3(10, 5, 0));
    EXPECT_FALSE(world.physics().shownPose(ball.object(), shown, turned));
}

// Drops twelve balls 1.1 m apart in height, so none overlap at the start, and slightly offset
// sideways, so they knock each other about as they pile up. The many contacts make the end poses
// sensitive to any difference in order.
std::string runOnce() {
    PhysicsScene world;
    world.box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 12; ++i) {
        balls.push_back(&world.ball("Ball" + std::to_string(i),
                                    Vec3(0.3f * float(i % 3), 1.0f + 1.1f * float(i), 0.2f * float(i % 2))));
    }
    world.steps(120);
    std::string poses;
    for (Rigidbody* ball : balls) {
        const Vec3 p = ball->transform().position();
        poses += std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + ";";
    }
    return poses;
}

// Each run builds its own world. The poses are compared as text with six decimals, without a
// tolerance, so a drift too small for the tests above would still fail here.
TEST(Rigidbody, TheSameSceneRunTwiceEndsTheSame) {
    EXPECT_EQ(runOnce(), runOnce());
}

}  // namespace
}  // namespace scurry
