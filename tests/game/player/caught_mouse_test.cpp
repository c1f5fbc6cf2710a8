// A mouse caught by the cat in Level1 goes limp: its parts fly off the floor, land spread out near
// where it was caught, still joined within their limits, and the fail panel follows.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/joint.h"
#include "engine/ui/canvas_scripted_input.h"
#include "game/game_flow/game_manager.h"
#include "game/player/mouse_ragdoll.h"
#include "tests/support/shipped_level.h"

namespace scurry::game {
namespace {

// Up the screen and a little right, from the living room through the pet gate into the bedroom,
// where the cat's round passes: the cat sees the mouse and catches it.
constexpr const char* kIntoTheCat = R"([
    {"t": 1.5, "pointer": "tap", "element": "Start Button"},
    {"t": 2.0, "pointer": "down", "x": 270, "y": 250},
    {"t": 2.05, "pointer": "move", "x": 276, "y": 280},
    {"t": 2.1, "pointer": "move", "x": 282, "y": 309},
    {"t": 5.9, "pointer": "up", "x": 282, "y": 309}])";

/// How far past a limit a joint may be pushed for a step or two (unit: degrees), and the frames that
/// covers: a hard knock may wrench a limb further for a moment, but never holds it there.
constexpr float kLimitSlack = 6.0f;
constexpr std::size_t kMomentFrames = 3;

struct CaughtMouse : ShippedLevel {
    CaughtMouse() : ShippedLevel(Vec2(540.0f, 960.0f)) {
        std::string error;
        auto parsed = ScriptedInput::parse(kIntoTheCat, "catch.json", error);
        script.emplace(session.engine(), std::move(*parsed));
        session.inputSystem().setSource(&*script);
        ragdoll = session.engine().scene()->findObjectOfType<MouseRagdoll>();
        // Gathered now: once limp, the parts are no longer below the mouse's own object.
        hinges = ragdoll->object().getComponentsInChildren<HingeJoint>();
        balls = ragdoll->object().getComponentsInChildren<ConeTwistJoint>();
    }

    /// How far the worst joint is past its limits now (0 within them; unit: degrees).
    float worstExcess() const {
        float worst = 0.0f;
        for (const HingeJoint* hinge : hinges) {
            worst = std::max({worst, hinge->minAngle() - hinge->angle(), hinge->angle() - hinge->maxAngle()});
        }
        for (const ConeTwistJoint* ball : balls) {
            worst = std::max({worst, ball->swingAngle() - ball->swingLimit(),
                              std::abs(ball->twistAngle()) - ball->twistLimit()});
        }
        return worst;
    }

    std::optional<CanvasScriptedInput> script;
    MouseRagdoll* ragdoll = nullptr;
    std::vector<HingeJoint*> hinges;
    std::vector<ConeTwistJoint*> balls;
};

TEST(CaughtMouse, ItsPartsFlyOffAndComeToRestSpreadOutNearTheCatchStillJoined) {
    CaughtMouse level;
    ASSERT_NE(level.ragdoll, nullptr);
    const std::vector<Ref<Rigidbody>> parts = [&] {
        std::vector<Ref<Rigidbody>> found;
        for (const Ref<Rigidbody>& body : level.ragdoll->childrenRigidbody) {
            if (body.get() != level.ragdoll->ownRigidbody.get()) {
                found.emplace_back(body);
            }
        }
        return found;
    }();
    ASSERT_EQ(parts.size(), 7u) << "torso, head, four legs and the tail";

    int frame = 0;
    while (!level.ragdoll->cat && frame < 60 * 20) {
        level.frame();
        ++frame;
    }
    ASSERT_TRUE(level.ragdoll->cat) << "the cat catches the mouse";
    const Vec3 caughtAt = level.ragdoll->transform().position();

    // Two seconds of flight and landing, then the fail panel; two more to come to rest.
    std::vector<float> standing;
    for (const Ref<Rigidbody>& part : parts) {
        standing.push_back(part->transform().position().y);
    }
    // The most that every part was above where it stood at once (unit: m).
    float airborne = 0.0f;
    float worstInFlight = 0.0f;
    std::vector<float> recentExcess;
    for (int after = 0; after < 240; ++after) {
        level.frame();
        float lowestRise = 1e9f;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            lowestRise = std::min(lowestRise, parts[i]->transform().position().y - standing[i]);
        }
        airborne = std::max(airborne, lowestRise);
        // The least of the last few frames' excesses: what stays past the limit beyond a moment.
        recentExcess.push_back(level.worstExcess());
        if (recentExcess.size() > kMomentFrames) {
            recentExcess.erase(recentExcess.begin());
        }
        if (recentExcess.size() == kMomentFrames) {
            worstInFlight =
                std::max(worstInFlight, *std::min_element(recentExcess.begin(), recentExcess.end()));
        }
        if (after == 125) {
            EXPECT_TRUE(level.globals().gameManager->failPanel->activeSelf())
                << "the fail panel 2 s after the catch";
        }
    }
    EXPECT_GT(airborne, 0.03f) << "the whole mouse leaves the floor";
    EXPECT_LT(worstInFlight, kLimitSlack) << "no joint is held past its limits on the way";

    float widest = 0.0f;
    for (const Ref<Rigidbody>& part : parts) {
        const Vec3 at = part->transform().position();
        EXPECT_LT(glm::length(part->velocity()), 0.1f) << part->object().name() << " at rest";
        EXPECT_GT(at.y, -0.02f) << part->object().name() << " on the floor, not under it";
        EXPECT_LT(glm::distance(Vec2(at.x, at.z), Vec2(caughtAt.x, caughtAt.z)), 3.0f)
            << part->object().name() << " near the catch";
        for (const Ref<Rigidbody>& other : parts) {
            widest = std::max(widest, glm::distance(at, other->transform().position()));
        }
    }
    EXPECT_GT(widest, 0.3f) << "spread out, not heaped on one point";
    ASSERT_EQ(level.hinges.size() + level.balls.size(), 6u) << "the head, the legs and the tail";
    std::vector<const Joint*> joints(level.hinges.begin(), level.hinges.end());
    joints.insert(joints.end(), level.balls.begin(), level.balls.end());
    for (const Joint* joint : joints) {
        EXPECT_TRUE(joint->isHolding()) << joint->object().name();
        EXPECT_LT(joint->anchorGap(), 0.02f) << joint->object().name() << " still attached";
    }
    EXPECT_LT(level.worstExcess(), kLimitSlack) << "every joint within its limits at rest";
}

}  // namespace
}  // namespace scurry::game
