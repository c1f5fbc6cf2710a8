// The "Throw Yard" played in the level scene: its figure stands on the left platform until a throw of
// its side flings it up and ahead and loses the level; a throw of the other side only bounces the
// other platform.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/platform_motion.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "game/game_flow/globals.h"
#include "session/game_session.h"
#include "tests/support/finger_source.h"
#include "tests/support/temp_folder.h"

namespace scurry::game {
namespace {

// Starts the game on the throw yard and looks up the objects the tests watch. What is not found
// stays null, so each test asserts the pointers it needs before using them. The session's scene
// owns the objects, so the pointers are good only while that scene lives.
class ThrowYard {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    ThrowYard() {
        // Set before the start, so that the frames run here already take their input from the
        // test.
        session.inputSystem().setSource(&keys);
        if (session.start("Game")) {
            session.runFrames(2, kFrame);
        }
        Scene& scene = *session.engine().scene();
        SceneObject* hip = scene.find("Pelvis");
        pelvis = hip ? hip->getComponent<Rigidbody>() : nullptr;
        SceneObject* left = scene.find("Left Platform");
        SceneObject* right = scene.find("Right Platform");
        leftPad = left ? left->getComponent<PlatformMotion>() : nullptr;
        rightPad = right ? right->getComponent<PlatformMotion>() : nullptr;
        failPanel = scene.find("Fail Panel", true);
    }

    // Adding 0.5 rounds to the nearest frame. Without it a quotient just under a whole number,
    // such as 65.99 for 1.1 s, would lose a frame.
    void framesFor(float seconds) { session.runFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
    void press(const char* key) {
        // The lambda keeps only the pointer, so the text has to last until the frame below has
        // run; a literal does.
        keys.next = [key](Input& input) { input.pressKey(key); };
        session.runFrames(1, kFrame);
    }
    bool failShown() { return failPanel && failPanel->activeInHierarchy(); }

    // Declared before the session, which gets its path, so the folder is made first and removed
    // last.
    test_support::TempFolder data;
    GameSession session{SessionOptions{SCURRY_SOURCE_DIR "/assets", data.path(), 1, false, "Throw Yard"}};
    test_support::FingerSource keys;
    Rigidbody* pelvis = nullptr;
    PlatformMotion* leftPad = nullptr;
    PlatformMotion* rightPad = nullptr;
    SceneObject* failPanel = nullptr;
};

TEST(ThrowYardTest, TheLeftThrowFlingsTheStandingFigureUpAndAheadAndTheFailPanelFollows) {
    ThrowYard yard;
    ASSERT_NE(yard.pelvis, nullptr);
    ASSERT_NE(yard.leftPad, nullptr);
    ASSERT_NE(yard.rightPad, nullptr);
    ASSERT_NE(yard.failPanel, nullptr);
    const Vec3 start = yard.pelvis->transform().position();
    EXPECT_LT(start.x, 0.0f) << "on the left platform";
    // Long enough for the figure to settle and its bodies to fall asleep, which the throw must wake.
    yard.framesFor(5.0f);
    const Vec3 stood = yard.pelvis->transform().position();
    EXPECT_NEAR(stood.y, start.y, 0.03f) << "the figure stands on its own";
    EXPECT_LT(glm::length(Vec2(stood.x - start.x, stood.z - start.z)), 0.1f);

    yard.press("O");
    EXPECT_TRUE(yard.leftPad->bouncing());
    EXPECT_FALSE(yard.rightPad->bouncing());
    EXPECT_FALSE(yard.session.globals().isGameActive);
    float highest = stood.y;
    // The peak can come at any moment of the second, so the height is read after each frame and
    // not just at the end.
    for (int i = 0; i < 60; ++i) {
        yard.framesFor(ThrowYard::kFrame);
        highest = std::max(highest, yard.pelvis->transform().position().y);
    }
    EXPECT_GT(highest - stood.y, 1.0f) << "up";
    EXPECT_GT(yard.pelvis->transform().position().z - stood.z, 4.0f) << "and ahead within a second";
    EXPECT_FALSE(yard.failShown());
    // With the frame of the key press this makes 1 + 60 + 66 = 127 frames, about 2.1 s after the
    // throw. At the check before it only 61 had passed.
    yard.framesFor(1.1f);
    EXPECT_TRUE(yard.failShown()) << "two seconds after the throw";
    yard.framesFor(2.0f);
    const Vec3 landed = yard.pelvis->transform().position();
    EXPECT_LT(landed.y, 0.5f) << "down on the floor";
    EXPECT_LT(landed.z, 14.8f) << "short of the far wall";
}

TEST(ThrowYardTest, TheRightThrowBouncesTheEmptyPlatformAndTheLevelGoesOn) {
    ThrowYard yard;
    ASSERT_NE(yard.pelvis, nullptr);
    ASSERT_NE(yard.rightPad, nullptr);
    // Set by hand, so that finding it still true at the end shows that the throw did not end the
    // level.
    yard.session.globals().isGameActive = true;
    yard.framesFor(5.0f);
    const Vec3 stood = yard.pelvis->transform().position();
    yard.press("P");
    EXPECT_TRUE(yard.rightPad->bouncing());
    EXPECT_FALSE(yard.leftPad->bouncing());
    // Longer than the two seconds a lost level takes to show its panel, so a late loss would be
    // seen too.
    yard.framesFor(2.5f);
    EXPECT_LT(glm::length(yard.pelvis->transform().position() - stood), 0.01f) << "the figure stays put";
    EXPECT_TRUE(yard.session.globals().isGameActive);
    EXPECT_FALSE(yard.failShown());
}

}  // namespace
}  // namespace scurry::game
