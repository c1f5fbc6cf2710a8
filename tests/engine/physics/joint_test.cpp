// Joints: hinges and ball-and-socket joints holding bodies together, in code and from files.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/instantiate.h"
#include "engine/assets/scene_file.h"
#include "engine/core/transform.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_components.h"
#include "tests/support/physics_scene.h"
#include "tests/support/recording_listener.h"

namespace scurry {
namespace {

using test_support::PhysicsScene;
using test_support::RecordingListener;

// A body that reaches a limit between two steps is stopped at the next one, past the limit by up to
// one step's turn: a few degrees for the pushes here. Metres of gap a swinging joint may show.
constexpr float kAngleTolerance = 4.0f;
constexpr float kGapTolerance = 0.02f;

/// A box body: a link of a chain, a lamp, a limb.
Rigidbody& boxBody(PhysicsScene& world, std::string name, Vec3 position, Vec3 size, bool kinematic = false) {
    // Adds the body to the collider's own object, so the box is its shape from the first step. A
    // kinematic one serves as the fixed end of a joint: it stays where its transform is while the
    // other body swings.
    BoxCollider& box = world.box(std::move(name), position, size);
    auto& body = box.object().addComponent<Rigidbody>();
    body.setKinematic(kinematic);
    return body;
}

// Puts the joint on `own`'s object and ties it to `connected`. Anchor and axis are in `own`'s
// local space: (0, 0.5, 0) on a 1 m box is the middle of its top face. No step runs between these
// calls, so the joint is complete before the first one that could use it.
template <class J>
J& join(Rigidbody& own, Rigidbody& connected, Vec3 anchor, Vec3 axis) {
    auto& joint = own.object().addComponent<J>();
    joint.setAnchor(anchor);
    joint.setAxis(axis);
    joint.setConnectedBody(&connected);
    return joint;
}

/// The least and most a reading took over the steps.
struct Span {
    // Starts inside out, so the first reading replaces both ends.
    float least = 1e9f;
    float most = -1e9f;
    void take(float value) {
        least = std::min(least, value);
        most = std::max(most, value);
    }
};

// The joints start where the boxes meet: Upper's top, 2.5 + 0.5, is at the hook's centre, and
// Lower's top, 1.5 + 0.5, is at Upper's foot. Both axes are z and the pushes are along x, so the
// swing lies in the xy plane.
TEST(Joint, AHingedChainSwingsWithinItsLimitsAndStaysTogether) {
    PhysicsScene world;
    Rigidbody& hook = boxBody(world, "Hook", Vec3(0, 3, 0), Vec3(0.2f), true);
    Rigidbody& upper = boxBody(world, "Upper", Vec3(0, 2.5f, 0), Vec3(0.2f, 1, 0.2f));
    Rigidbody& lower = boxBody(world, "Lower", Vec3(0, 1.5f, 0), Vec3(0.2f, 1, 0.2f));
    // Lopsided limits: a sign turned the wrong way round somewhere lets the chain past one of them.
    auto& top = join<HingeJoint>(upper, hook, Vec3(0, 0.5f, 0), Vec3(0, 0, 1));
    top.setLimits(-20, 50);
    auto& middle = join<HingeJoint>(lower, upper, Vec3(0, 0.5f, 0), Vec3(0, 0, 1));
    middle.setLimits(-60, 10);
    // A push towards -x below the pivot turns the chain in the negative sense about z, towards the
    // top hinge's -20. For a bar turning about the hook, 1.5 m/s at Upper's centre means 3 m/s at
    // its foot, where Lower hangs.
    upper.setVelocity(Vec3(-1.5f, 0, 0));
    lower.setVelocity(Vec3(-3, 0, 0));

    Span topAngle;
    Span middleAngle;
    float widestGap = 0.0f;
    // Readings are taken after each single step, as a limit passed and recovered from would not
    // show in the final pose.
    for (int step = 0; step < 200; ++step) {
        world.steps(1);
        topAngle.take(top.angle());
        middleAngle.take(middle.angle());
        widestGap = std::max({widestGap, top.anchorGap(), middle.anchorGap()});
        // By now 1.2 s have passed and the first swing is spent. This push the other way takes the
        // chain to the opposite limits, so a single run tests both ends of each hinge.
        if (step == 60) {
            lower.setVelocity(Vec3(4, 0, 0));
        }
    }
    EXPECT_TRUE(top.isHolding());
    EXPECT_TRUE(middle.isHolding());
    EXPECT_GE(topAngle.least, -20 - kAngleTolerance);
    EXPECT_LE(topAngle.most, 50 + kAngleTolerance);
    EXPECT_GE(middleAngle.least, -60 - kAngleTolerance);
    // The upper bounds here are the limits plus the tolerance: 14 degrees for this one, 54 for the
    // top hinge.
    EXPECT_LE(middleAngle.most, 10 + kAngleTolerance);
    // The pushes were hard enough to reach the limits: they were tested.
    EXPECT_LT(topAngle.least, -15);
    EXPECT_GT(topAngle.most, 40);
    EXPECT_LT(middleAngle.least, -50);
    EXPECT_GT(middleAngle.most, 5);
    EXPECT_LT(widestGap, kGapTolerance);
    // A hinge turns about its axis only: the chain stays in its plane.
    EXPECT_NEAR(lower.transform().position().z, 0.0f, 0.01f);
}

// The axis runs down the tail's length, so swing is how far the tail leans from hanging straight
// and twist is its turn about its own length. The checks below take the first limit, 30, as the
// cone's and the second, 20, as the twist's in both senses.
TEST(Joint, AConeTwistJointKeepsItsSwingAndTwistWithinTheirLimits) {
    PhysicsScene world;
    Rigidbody& hook = boxBody(world, "Hook", Vec3(0, 3, 0), Vec3(0.2f), true);
    Rigidbody& tail = boxBody(world, "Tail", Vec3(0, 2.5f, 0), Vec3(0.2f, 1, 0.2f));
    auto& joint = join<ConeTwistJoint>(tail, hook, Vec3(0, 0.5f, 0), Vec3(0, -1, 0));
    joint.setLimits(30, 20);
    tail.setVelocity(Vec3(2.5f, 0, 1));
    // At 150 degrees a second the tail turns 3 degrees in a 0.02 s step, which keeps an overshoot
    // inside kAngleTolerance.
    tail.setAngularVelocity(Vec3(0, 150, 0));

    Span swing;
    Span twist;
    float widestGap = 0.0f;
    for (int step = 0; step < 200; ++step) {
        world.steps(1);
        swing.take(joint.swingAngle());
        twist.take(joint.twistAngle());
        widestGap = std::max(widestGap, joint.anchorGap());
        // Reverses both motions: the lean goes to another side of the cone, and the spin heads for
        // the twist limit of the other sign.
        if (step == 50) {
            tail.setVelocity(Vec3(-1.5f, 0, -2.5f));
            tail.setAngularVelocity(Vec3(0, -150, 0));
        }
    }
    EXPECT_TRUE(joint.isHolding());
    // A cone has one bound, so just the largest swing is checked, while twist is checked at both
    // ends.
    EXPECT_LE(swing.most, 30 + kAngleTolerance);
    EXPECT_GT(swing.most, 25) << "the push reached the cone's edge";
    EXPECT_GE(twist.least, -20 - kAngleTolerance);
    EXPECT_LE(twist.most, 20 + kAngleTolerance);
    EXPECT_LT(twist.least, -15) << "the spin reached both twist limits";
    EXPECT_GT(twist.most, 15);
    EXPECT_LT(widestGap, kGapTolerance);
}

// Runs the same overlapping pair three times, each in a fresh world: without a joint as the
// control, with one from the start, and with one that comes on after contact has been made. The
// control shows that the quiet in the second case is the joint's doing.
TEST(Joint, JoinedBodiesNeverCollideWithEachOther) {
    enum class Joined { Never, FromTheStart, AfterTheyTouched };
    for (const Joined joined : {Joined::Never, Joined::FromTheStart, Joined::AfterTheyTouched}) {
        SCOPED_TRACE(static_cast<int>(joined));
        PhysicsScene world;
        // Two boxes 0.6 m into each other.
        Rigidbody& a = boxBody(world, "A", Vec3(0, 1, 0), Vec3(1));
        Rigidbody& b = boxBody(world, "B", Vec3(0.4f, 1, 0), Vec3(1));
        a.setUseGravity(false);
        b.setUseGravity(false);
        // Hears contacts on A's side. A contact that lasts counts once, not once a step: the
        // unjoined pair still shows 1 after 25 steps.
        auto& heard = a.object().addComponent<RecordingListener>();
        if (joined != Joined::Never) {
            // The anchor is at x = 0.4 - 0.2 = 0.2, midway between the centres. The pose held is
            // the overlapping one, so 0.4 m apart is where a working joint keeps them.
            auto& joint = join<ConeTwistJoint>(b, a, Vec3(-0.2f, 0, 0), Vec3(1, 0, 0));
            if (joined == Joined::AfterTheyTouched) {
                joint.setEnabled(false);
                world.steps(1);
                // The last case means something only if they really touched first; without this it
                // would repeat the one before.
                ASSERT_EQ(heard.count("contact"), 1);
                joint.setEnabled(true);
            }
        }
        world.steps(25);
        const float apart = glm::distance(a.transform().position(), b.transform().position());
        switch (joined) {
            case Joined::Never:
                // The same boxes without a joint do touch and push apart.
                EXPECT_EQ(heard.count("contact"), 1);
                // Boxes 1 m wide are clear of each other at 1.0 m; 0.9 leaves room for a push that
                // is not quite finished.
                EXPECT_GT(apart, 0.9f);
                break;
            case Joined::FromTheStart:
                EXPECT_EQ(heard.count("contact"), 0);
                // Much tighter than the gap tolerance, because with no contact at all there is
                // nothing to move them.
                EXPECT_NEAR(apart, 0.4f, 1e-3f);
                break;
            case Joined::AfterTheyTouched:
                // What they touched at before goes with the joint: it pulls them back together.
                EXPECT_EQ(heard.count("contact"), 1);
                // Looser than the case above: the step before the joint came on may have pushed
                // them apart, and the joint has to bring them back.
                EXPECT_NEAR(apart, 0.4f, kGapTolerance);
                break;
        }
    }
}

TEST(Joint, RestsWhileItsBodyIsKinematicAndHoldsAgainFromTheSameRestPose) {
    PhysicsScene world;
    // The arm hangs a little below the torso, so that turning it never touches the torso.
    Rigidbody& torso = boxBody(world, "Torso", Vec3(0, 2, 0), Vec3(0.2f));
    Rigidbody& arm = boxBody(world, "Arm", Vec3(0, 1.2f, 0), Vec3(0.2f, 0.8f, 0.2f), true);
    torso.setUseGravity(false);
    arm.setUseGravity(false);
    // In the arm's space: 1.2 + 0.8 puts it at y = 2, the torso's centre. The arm's top is at 1.6
    // and the torso's underside at 1.9, which is the clearance between them.
    const Vec3 shoulder(0, 0.8f, 0);
    auto& joint = join<HingeJoint>(arm, torso, shoulder, Vec3(0, 0, 1));
    world.steps(1);
    EXPECT_FALSE(joint.isHolding());

    // Animated while kinematic, turned 30 degrees about the joint and moved 10 cm off it: the torso
    // is not dragged along.
    for (int step = 1; step <= 20; ++step) {
        const Quat turn = glm::angleAxis(glm::radians(1.5f * static_cast<float>(step)), Vec3(0, 0, 1));
        arm.transform().setRotation(turn);
        // Works back from where the shoulder should be to where the arm's centre must go, by
        // taking away the turned offset. At step 20 the turn is 1.5 * 20 = 30 degrees and the
        // shoulder is at x = 0.005 * 20 = 0.1, the two readings expected below.
        arm.transform().setPosition(Vec3(0.005f * static_cast<float>(step), 2, 0) - turn * shoulder);
        world.steps(1);
    }
    EXPECT_FALSE(joint.isHolding());
    EXPECT_NEAR(joint.angle(), 30.0f, 0.01f);
    EXPECT_NEAR(joint.anchorGap(), 0.1f, 1e-4f);
    // The torso is dynamic, without gravity and untouched, so any movement would have come through
    // the joint.
    EXPECT_LT(glm::distance(torso.transform().position(), Vec3(0, 2, 0)), 1e-6f);
    EXPECT_LT(glm::length(torso.velocity()), 1e-6f);

    // Dynamic again, it is held to the pose the two had when the joint woke: the shoulder back on the
    // torso's centre, where it was then, and the arm still turned, within its limits.
    arm.setKinematic(false);
    // Starts the arm from rest, so that what moves it now is the joint's pull.
    arm.setVelocity(Vec3(0));
    arm.setAngularVelocity(Vec3(0));
    world.steps(50);
    EXPECT_TRUE(joint.isHolding());
    // Measured from the transforms, apart from the joint's own reading below. A joint that took a
    // new rest pose on waking would report no gap and yet leave the shoulder 10 cm off.
    EXPECT_LT(glm::distance(arm.transform().transformPoint(shoulder), torso.transform().position()),
              kGapTolerance);
    EXPECT_LT(joint.anchorGap(), kGapTolerance);
    // A fresh rest pose would also make this read about 0 instead of near 30. No limits were set
    // here, so the 45 below is the limit a HingeJoint is expected to have by default.
    EXPECT_GT(joint.angle(), 15.0f);
    EXPECT_LE(joint.angle(), 45.0f + kAngleTolerance);
}

// One joint goes through the whole table, each row starting from the state the row before left, so
// the rows can't be reordered or dropped singly. The two ends differ: a kinematic hook still holds
// the lamp, but a kinematic lamp puts its own joint to rest.
TEST(Joint, HoldsOnlyWhileEverythingItJoinsIsSimulated) {
    PhysicsScene world;
    Rigidbody& hook = boxBody(world, "Hook", Vec3(0, 3, 0), Vec3(0.2f), true);
    Rigidbody& lamp = boxBody(world, "Lamp", Vec3(0, 2.5f, 0), Vec3(0.2f, 1, 0.2f));
    auto& joint = join<ConeTwistJoint>(lamp, hook, Vec3(0, 0.5f, 0), Vec3(0, -1, 0));

    struct Change {
        const char* what;
        std::function<void()> apply;
        bool holds;
    };
    const std::vector<Change> changes{
        {"at the start", [] {}, true},
        {"joint disabled", [&] { joint.setEnabled(false); }, false},
        {"joint enabled", [&] { joint.setEnabled(true); }, true},
        {"its object off", [&] { lamp.object().setActive(false); }, false},
        {"its object on", [&] { lamp.object().setActive(true); }, true},
        {"the hook's object off", [&] { hook.object().setActive(false); }, false},
        {"the hook's object on", [&] { hook.object().setActive(true); }, true},
        {"the hook dynamic", [&] { hook.setKinematic(false); }, true},
        {"the hook kinematic", [&] { hook.setKinematic(true); }, true},
        {"its body kinematic", [&] { lamp.setKinematic(true); }, false},
        {"its body dynamic", [&] { lamp.setKinematic(false); }, true},
    };
    for (const Change& change : changes) {
        change.apply();
        world.steps(5);
        EXPECT_EQ(joint.isHolding(), change.holds) << change.what;
        // At rest there is no gap to promise: in five steps gravity alone takes the lamp 0.5 *
        // 9.81 * 0.1 * 0.1, about 5 cm, down. The next row that holds must close that again within
        // its own five steps.
        if (change.holds) {
            EXPECT_LT(joint.anchorGap(), kGapTolerance) << change.what;
        }
    }
}

// Takes away either end, both ends between the same two steps, or the whole scene, then keeps
// stepping. A joint still tied to a body that is gone would show up in those steps, in the body
// count or in how the survivor moves.
TEST(Joint, WhatGoesFirstLeavesTheOtherBodyFreeAndNothingDangling) {
    enum class Gone { JointObject, ConnectedBody, Both, Scene };
    for (const Gone gone : {Gone::JointObject, Gone::ConnectedBody, Gone::Both, Gone::Scene}) {
        SCOPED_TRACE(static_cast<int>(gone));
        PhysicsScene world;
        Rigidbody& hook = boxBody(world, "Hook", Vec3(0, 3, 0), Vec3(0.2f));
        hook.setUseGravity(false);
        // Keeps the hook in place as a dynamic body, without making it kinematic, so it is one of
        // the bodies counted below.
        hook.setConstraints({RigidbodyConstraints::FreezeAll});
        Rigidbody& lamp = boxBody(world, "Lamp", Vec3(0, 2.5f, 0), Vec3(0.2f, 1, 0.2f));
        auto& joint = join<HingeJoint>(lamp, hook, Vec3(0, 0.5f, 0), Vec3(0, 0, 1));
        world.steps(5);
        ASSERT_TRUE(joint.isHolding());
        switch (gone) {
            case Gone::JointObject:
                lamp.object().destroy();
                world.steps(20);
                // The hook is the one left, and it has not moved.
                EXPECT_EQ(world.physics().simulatedBodyCount(), 1);
                EXPECT_NEAR(hook.transform().position().y, 3.0f, 1e-4f);
                break;
            case Gone::ConnectedBody: {
                hook.object().destroy();
                // Read before any step runs without the hook, so the whole fall is measured.
                const float before = lamp.transform().position().y;
                // Speed is added before the move within each step, so 25 steps give 9.81 * 0.02 *
                // 0.02 * 325 = 1.275 m against 1.226 by the formula. The 0.1 tolerance covers that
                // difference.
                world.steps(25);
                // Half a second of free fall.
                EXPECT_NEAR(before - lamp.transform().position().y, 0.5f * 9.81f * 0.25f, 0.1f);
                EXPECT_FALSE(joint.isHolding());
                // The joint outlives its connected body here and must answer null, not a pointer
                // to what was destroyed.
                EXPECT_EQ(joint.connectedBody(), nullptr);
                break;
            }
            case Gone::Both:
                hook.object().destroy();
                lamp.object().destroy();
                world.steps(5);
                EXPECT_EQ(world.physics().simulatedBodyCount(), 0);
                break;
            case Gone::Scene:
                // The new scene takes the old one's objects with it, so from here on `hook`,
                // `lamp` and `joint` must not be used.
                world.engine().createEmptyScene("Next");
                world.steps(5);
                EXPECT_EQ(world.physics().simulatedBodyCount(), 0);
                break;
        }
    }
}

// Parses a template from text, so no file is needed. `reader` is built from `registry`, which
// therefore has to be declared first, and the physics types are registered in the constructor's
// body, after both exist.
class JointFileTest : public testing::Test {
protected:
    JointFileTest() { registerPhysicsComponents(registry); }

    std::optional<SceneDescription> parse(const std::string& object) {
        // Each parse starts with an empty list, which is what lets the table below count errors
        // case by case.
        errors.clear();
        return reader.parse(R"({"object": )" + object + "}", "templates/Lamp.json", "Lamp",
                            SceneFileKind::Template, errors);
    }

    ComponentRegistry registry;
    SceneFileReader reader{registry, {}};
    std::vector<LoadError> errors;
};

TEST_F(JointFileTest, AJointFromAFileHoldsFromThePoseTheFileGives) {
    // Positions of children are relative to the parent. With the shade turned 20 degrees, its
    // anchor lies 0.5 * sin(20) = 0.17 m to the side of the hook's centre, so the joint must hold
    // it there and not pull it onto the centre.
    auto lamp = parse(R"({"name": "Hook", "position": [0, 3, 0], "components": [
        {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}],
      "children": [
        {"name": "Shade", "position": [0, -0.5, 0], "rotation": [0, 0, 20], "components": [
            {"type": "Rigidbody", "mass": 2}, {"type": "BoxCollider", "size": [0.2, 1, 0.2]},
            {"type": "HingeJoint", "connectedBody": {"object": "Hook", "component": "Rigidbody"},
             "anchor": [0, 0.5, 0], "axis": [0, 0, 1], "minAngle": -10, "maxAngle": 30}]}]})");
    ASSERT_TRUE(lamp) << describe(errors);

    PhysicsScene world;
    SceneObject* made = instantiate(*lamp, world.scene());
    ASSERT_NE(made, nullptr);
    auto& hinge = *made->transform().child(0)->object().getComponent<HingeJoint>();
    // The file names the body by object and component; it must resolve to the Rigidbody of the
    // instance just made.
    EXPECT_EQ(hinge.connectedBody(), made->getComponent<Rigidbody>());
    EXPECT_EQ(hinge.minAngle(), -10.0f);
    EXPECT_EQ(hinge.maxAngle(), 30.0f);
    // No step has run yet: the gap is nil because the rest pose is the one in the file.
    EXPECT_LT(hinge.anchorGap(), 1e-6f);
    // Authored 20 degrees aside, it swings down until its lower limit, 10 degrees from that pose.
    Span angle;
    // Hanging straight would be -20 from the authored pose, so gravity presses the shade against
    // the -10 limit within these two seconds.
    for (int step = 0; step < 100; ++step) {
        world.steps(1);
        angle.take(hinge.angle());
    }
    EXPECT_TRUE(hinge.isHolding());
    EXPECT_LT(hinge.anchorGap(), kGapTolerance);
    EXPECT_GE(angle.least, -10 - kAngleTolerance);
    EXPECT_LT(angle.least, -8);
}

// Each row builds a lamp below a hook and expects one error. When a body reference is at fault the
// field is `connectedBody`; when the joint's own object has no body, the component as a whole is
// named.
TEST_F(JointFileTest, AJointWithoutTwoBodiesIsRefusedNamingFileObjectAndField) {
    struct Case {
        const char* what;
        std::string joint;
        std::string body;
        const char* field;
        const char* problem;
    };
    // Ends in a comma because the joint's text is added straight after it; a row without a body
    // passes an empty string instead.
    const std::string rigidbody = R"({"type": "Rigidbody"}, )";
    const std::vector<Case> cases{
        {"no connectedBody", R"({"type": "HingeJoint"})", rigidbody, "HingeJoint.connectedBody",
         "names no body"},
        {"a null one", R"({"type": "ConeTwistJoint", "connectedBody": null})", rigidbody,
         "ConeTwistJoint.connectedBody", "names no body"},
        {"its own body",
         R"({"type": "HingeJoint", "connectedBody": {"object": "Hook/Lamp", "component": "Rigidbody"}})",
         rigidbody, "HingeJoint.connectedBody", "a body of its own"},
        {"no body on its object",
         R"({"type": "ConeTwistJoint", "connectedBody": {"object": "Hook", "component": "Rigidbody"}})", "",
         "ConeTwistJoint", "needs a Rigidbody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The hook has a body in each case, so the last row's reference is good and the lamp's
        // missing body is the sole problem.
        EXPECT_FALSE(parse(R"({"name": "Hook", "components": [{"type": "Rigidbody"}], "children": [
            {"name": "Lamp", "components": [)" +
                           c.body + c.joint + "]}]}"));
        // Stops here on any other count, as the lines below read the first error.
        ASSERT_EQ(errors.size(), 1u) << describe(errors);
        EXPECT_EQ(errors[0].file, "templates/Lamp.json");
        EXPECT_EQ(errors[0].objectPath, "Hook/Lamp");
        EXPECT_EQ(errors[0].field, c.field);
        EXPECT_NE(errors[0].problem.find(c.problem), std::string::npos) << errors[0].problem;
    }
}

}  // namespace
}  // namespace scurry
