// The characters' procedural motion, played on the game's own model templates.

#include "engine/anim/character_motion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "tests/engine/anim/model_fixture.h"

namespace scurry {
namespace {

using testing_anim::kFrame;
using testing_anim::ModelScene;

/// Every local pose below (and of) an object, by path, to tell whether anything moved.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    // Compares every number exactly, so it suits only parts that must not have moved at all. Parts
    // that ease back to rest are compared with a tolerance instead.
    bool operator==(const Pose&) const = default;
};
// Collects the poses recursively. Keys are full paths, so a map taken from the model can be looked
// up in one taken from the root. merge keeps the entry already there, so of two siblings with the
// same name only the first would be recorded.
std::map<std::string, Pose> posesOf(SceneObject& top) {
    std::map<std::string, Pose> poses;
    poses[top.path()] = {top.transform().localPosition(), top.transform().localRotation(),
                         top.transform().localScale()};
    for (Transform* child : top.transform().children()) {
        poses.merge(posesOf(child->object()));
    }
    return poses;
}

/// How far a part is turned from its rest rotation (unit: degrees).
float turnedBy(const Transform& part, Quat rest) {
    // The w of a unit quaternion is the cosine of half its angle: 0.966 gives 30 degrees. abs
    // treats q and -q as the same rotation, and min keeps a w rounded just above 1 from turning
    // acos into NaN. The result has no sign.
    const Quat delta = part.localRotation() * glm::inverse(rest);
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(delta.w))));
}

/// The pitch of a part about the x axis of its parent, signed: positive tips the front down.
float pitchOf(const Transform& part, Quat rest) {
    // Turns the forward axis by the change since rest and reads its slope: a front of (0, -0.5,
    // 0.866) gives +30 degrees.
    const Vec3 front = part.localRotation() * glm::inverse(rest) * Vec3(0, 0, 1);
    return glm::degrees(std::atan2(-front.y, front.z));
}

// Adds nothing of its own to ModelScene. The tests read motion and animator only after place() has
// put a model in the scene.
class CharacterMotionTest : public ModelScene {};

TEST_F(CharacterMotionTest, TheMouseWalksInDiagonalPairsAndSettlesToRestWhenItStops) {
    SceneObject* model = place("Mouse Model");
    ASSERT_NE(model, nullptr);
    ASSERT_NE(motion, nullptr);
    ASSERT_NE(animator, nullptr);
    const auto rest = posesOf(root);
    Transform& fl = *part(*model, "Leg FL");
    Transform& fr = *part(*model, "Leg FR");
    Transform& br = *part(*model, "Leg BR");
    Transform& body = *part(*model, "Body");
    // The other legs are measured from this rotation too, which relies on all of them resting at
    // the same angle.
    const Quat legRest = fl.localRotation();
    const float bodyRest = body.localPosition().y;

    animator->setFloat("speed", 1.0f);
    run(0.5f);  // the stride fades in
    float widest = 0.0f;
    float quickest = 0.0f;
    float highest = 0.0f;
    // Starts above any bob to be expected, so that the first frame replaces it.
    float lowest = 1.0f;
    // Begins with one sample, so that back() is valid in the first pass and the first step counts
    // towards quickest.
    std::vector<float> angles{pitchOf(fl, legRest)};
    for (int i = 0; i < 60; ++i) {
        engine.frame(kFrame);
        const float angle = pitchOf(fl, legRest);
        quickest = std::max(quickest, std::abs(angle - angles.back()));
        angles.push_back(angle);
        widest = std::max(widest, std::abs(angle));
        EXPECT_NEAR(pitchOf(br, legRest), angle, 1e-3f) << "diagonal legs step together";
        EXPECT_NEAR(pitchOf(fr, legRest), -angle, 1e-3f) << "the other pair steps against them";
        highest = std::max(highest, body.localPosition().y - bodyRest);
        lowest = std::min(lowest, body.localPosition().y - bodyRest);
    }
    EXPECT_GT(widest, 27.0f);
    EXPECT_LE(widest, 30.0f + 1e-3f);
    // Of the 61 samples more than 20 must lie on each side of rest, so a leg that only swings
    // forward and returns would fail.
    EXPECT_GT(std::count_if(angles.begin(), angles.end(), [](float a) { return a > 0; }), 20);
    EXPECT_GT(std::count_if(angles.begin(), angles.end(), [](float a) { return a < 0; }), 20);
    EXPECT_NEAR(highest, 0.01f, 0.001f) << "the body bobs a centimetre";
    EXPECT_NEAR(lowest, 0.0f, 0.001f);
    EXPECT_EQ(posesOf(*model)[model->path()], rest.at(model->path())) << "the model's root is not moved";
    EXPECT_EQ(posesOf(root)[root.path()], rest.at(root.path()));

    // Stopping at once with the legs reaching out, they still ease back: no frame moves them more than
    // a walking one does.
    for (int i = 0; i < 60 && std::abs(pitchOf(fl, legRest)) < 0.9f * widest; ++i) {
        engine.frame(kFrame);
    }
    // The loop above waited for the leg to pass nine tenths of its widest swing, the hardest place
    // to stop from without a jump; the assertion below makes sure that it got there.
    animator->setFloat("speed", 0.0f);
    float previous = pitchOf(fl, legRest);
    ASSERT_GT(std::abs(previous), 0.9f * widest);
    for (int i = 0; i < 30; ++i) {
        engine.frame(kFrame);
        const float angle = pitchOf(fl, legRest);
        EXPECT_LE(std::abs(angle - previous), quickest) << "frame " << i;
        previous = angle;
    }
    run(1.5f);
    for (const auto& [path, pose] : posesOf(root)) {
        const Pose& before = rest.at(path);
        EXPECT_LT(glm::length(pose.position - before.position), 1e-6f) << path;
        // q and -q are the same rotation, so the size of the dot product is compared with 1 and
        // its sign is ignored.
        EXPECT_GT(std::abs(glm::dot(pose.rotation, before.rotation)), 1.0f - 1e-6f) << path;
        EXPECT_EQ(pose.scale, before.scale) << path;
    }
}

TEST_F(CharacterMotionTest, EveryModelLoadsItsMotionAndWalksWithTheLegsAndArmsItHas) {
    struct Model {
        const char* name;
        // The parts, by name, that must swing while this model walks; the human has arms and no
        // tail.
        std::vector<const char*> swinging;
    };
    const Model kModels[] = {
        {"Mouse Model", {"Leg FL", "Leg FR", "Leg BL", "Leg BR", "Tail"}},
        {"Cat Model", {"Leg FL", "Leg FR", "Leg BL", "Leg BR", "Tail"}},
        {"Hamster Model", {"Leg FL", "Leg FR", "Leg BL", "Leg BR", "Tail"}},
        {"Human Model", {"Leg L", "Leg R", "Arm L", "Arm R"}},
    };
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        SceneObject* model = place(m.name);
        ASSERT_NE(model, nullptr);
        ASSERT_NE(motion, nullptr);
        ASSERT_NE(animator, nullptr);
        std::map<std::string, Quat> rest;
        for (const char* name : m.swinging) {
            ASSERT_NE(part(*model, name), nullptr) << name;
            rest[name] = part(*model, name)->localRotation();
        }
        animator->setFloat("speed", 1.0f);
        std::map<std::string, float> widest;
        // The 90 frames include the time in which the stride fades in, so only the widest turn
        // over all of them is compared with the full reach.
        for (int i = 0; i < 90; ++i) {
            engine.frame(kFrame);
            for (const char* name : m.swinging) {
                // A name seen for the first time starts at 0 in the map.
                widest[name] = std::max(widest[name], turnedBy(*part(*model, name), rest[name]));
            }
        }
        for (const char* name : m.swinging) {
            const bool tail = std::string(name) == "Tail";
            const bool arm = std::string(name).starts_with("Arm");
            // Each sort of part has its own amplitude: tailWag for the tail, armSwing for the arms
            // and stride for the legs.
            const float reach = tail ? motion->tailWag : arm ? motion->armSwing : motion->stride;
            EXPECT_GT(widest[name], 0.8f * reach) << name;
            EXPECT_LE(widest[name], reach + 1e-2f) << name;
        }
        model->destroy();
        // One frame between destroying this model and placing the next, so that the two are not in
        // play together.
        engine.frame(kFrame);
    }
    // The message is only evaluated when the check fails, and then the log has a first line, so
    // front() is never called on an empty list.
    EXPECT_TRUE(engine.log().lines().empty()) << engine.log().lines().front().text;
}

TEST_F(CharacterMotionTest, ASwitchedOffAnimatorLeavesEveryPartExactlyWhereItWas) {
    SceneObject* model = place("Mouse Model");
    ASSERT_NE(model, nullptr);
    animator->setFloat("speed", 1.0f);
    animator->setBool("Idle", true);
    run(0.4f);
    animator->setEnabled(false);
    // Every kind of input changes while the Animator is off, and none of them may reach the parts.
    animator->setFloat("speed", 0.0f);
    animator->setBool("Idle", false);
    animator->setTrigger("sad");
    // Taken after the parameters have changed, so that the comparison covers the frames that
    // follow.
    const auto frozen = posesOf(root);
    run(1.0f);
    EXPECT_EQ(posesOf(root), frozen);
    EXPECT_TRUE(animator->isTriggerSet("sad")) << "a trigger waits for the motion to play it";

    // Switched on again, it carries on from where it stopped: one frame's step at most.
    animator->setEnabled(true);
    animator->setFloat("speed", 1.0f);
    Transform& leg = *part(*model, "Leg FL");
    const Quat before = leg.localRotation();
    engine.frame(kFrame);
    // A swing of amplitude A at f strides a second moves at most A × 2π × f degrees a second. With
    // a stride of 30 degrees and one stride a second, a frame of 1/60 s allows about 3.1 degrees.
    EXPECT_LT(turnedBy(leg, before), motion->stride * 6.2832f * motion->strideRate * kFrame);
    EXPECT_FALSE(animator->isTriggerSet("sad"));
}

TEST_F(CharacterMotionTest, SadDroopsTheHeadAndEarsOnceAndTheyStayDown) {
    SceneObject* model = place("Mouse Model");
    ASSERT_NE(model, nullptr);
    Transform& head = *part(*model, "Head");
    Transform& ear = *part(*model, "Ear L");
    Transform& nose = *part(*model, "Nose");
    const Quat headRest = head.localRotation();
    const Quat earRest = ear.localRotation();
    // A point 0.1 up the ear, expressed in the head's space, so that the head's own droop does not
    // count as the ears moving.
    auto earTip = [&] { return head.inverseTransformPoint(ear.transformPoint(Vec3(0, 0.1f, 0))); };
    const Vec3 earTipRest = earTip();
    const float noseRest = nose.position().y;

    animator->setTrigger("sad");
    engine.frame(kFrame);
    EXPECT_FALSE(animator->isTriggerSet("sad")) << "played, so consumed";
    run(2.0f);
    EXPECT_NEAR(pitchOf(head, headRest), motion->droop, 0.01f);
    EXPECT_NEAR(turnedBy(ear, earRest), motion->earsBack, 0.01f);
    EXPECT_LT(earTip().z, earTipRest.z - 0.02f) << "the ears lie back";
    // The nose is measured in world space, where the droop of the head carries it down.
    EXPECT_LT(nose.position().y, noseRest - 0.03f) << "the nose goes down";

    const Quat drooped = head.localRotation();
    animator->setTrigger("sad");
    run(3.0f);
    // Compared exactly: a second trigger is consumed, but it must not restart or deepen the droop.
    EXPECT_EQ(head.localRotation(), drooped) << "it stays down, and a second sad changes nothing";
    EXPECT_FALSE(animator->isTriggerSet("sad"));
}

TEST_F(CharacterMotionTest, TheCatLeansInWhileFollowingAndStraightensAfter) {
    SceneObject* model = place("Cat Model");
    ASSERT_NE(model, nullptr);
    Transform& head = *part(*model, "Head");
    Transform& body = *part(*model, "Body");
    Transform& chest = *part(*model, "Chest");
    const Quat bodyRest = body.localRotation();
    const Vec3 headRest = head.localPosition();
    const Vec3 chestRest = chest.localPosition();

    animator->setBool("follow", true);
    engine.frame(kFrame);
    const float firstFrame = pitchOf(body, bodyRest);
    EXPECT_GT(firstFrame, 0.0f);
    // Less than 30% of the lean after one frame rules out a jump, while the check above rules out
    // a late start.
    EXPECT_LT(firstFrame, 0.3f * motion->lean) << "it eases in";
    run(1.5f);
    EXPECT_NEAR(pitchOf(body, bodyRest), motion->lean, 0.01f);
    // Measured from no rotation at all instead of the head's rest, so this is the head's whole
    // pitch within its parent.
    EXPECT_GT(pitchOf(head, Quat(1, 0, 0, 0)), motion->lean) << "the head pitches with the body, and more";
    // The local position itself drops, so the motion moves the head directly; the tilt of the body
    // takes it lower than the crouch alone would.
    EXPECT_LT(head.localPosition().y, headRest.y - motion->crouch);
    EXPECT_LT(chest.localPosition().y, chestRest.y - motion->crouch) << "the chest moves with the body";

    animator->setBool("follow", false);
    run(2.0f);
    EXPECT_LT(glm::length(head.localPosition() - headRest), 1e-6f);
    EXPECT_LT(std::abs(pitchOf(body, bodyRest)), 1e-3f);
}

TEST_F(CharacterMotionTest, IdleBreathesSlowlyAndStopsWhenItEnds) {
    SceneObject* model = place("Mouse Model");
    ASSERT_NE(model, nullptr);
    Transform& body = *part(*model, "Body");
    const Vec3 rest = body.localScale();
    animator->setBool("Idle", true);
    float fullest = 1.0f;
    // Starts above any swell, so that the first frame sets it.
    float emptiest = 2.0f;
    int turns = 0;
    bool swelling = true;
    float previous = 1.0f;
    run(0.5f);
    for (int i = 0; i < 6 * 60; ++i) {
        engine.frame(kFrame);
        const float swell = body.localScale().x / rest.x;
        fullest = std::max(fullest, swell);
        emptiest = std::min(emptiest, swell);
        // Counts the changes between growing and shrinking; a frame without change counts as
        // shrinking. Each breath has two turns, so 3 to 6 turns in six seconds mean a breath of
        // roughly two to four seconds.
        if ((swell > previous) != swelling) {
            swelling = !swelling;
            ++turns;
        }
        previous = swell;
    }
    EXPECT_NEAR(fullest, 1.0f + motion->breath, 1e-3f);
    EXPECT_NEAR(emptiest, 1.0f, 1e-3f);
    EXPECT_GE(turns, 3) << "in and out, more than once in six seconds";
    EXPECT_LE(turns, 6) << "slowly";

    animator->setBool("Idle", false);
    run(2.0f);
    EXPECT_LT(glm::length(body.localScale() - rest), 1e-6f);
}

}  // namespace
}  // namespace scurry
