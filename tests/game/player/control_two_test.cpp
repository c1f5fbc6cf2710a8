// Swipe steering in the Swipe Yard: which way a drag turns the mouse, how fast it runs, how it stops,
// and what it ignores out of play.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/scripted_input.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/canvas_scripted_input.h"
#include "tests/game/player/swipe_yard.h"
#include "tests/support/log_lines.h"
#include "tests/support/vector_near.h"

namespace scurry::game {
namespace {

class ControlTwoTest : public ::testing::Test, public SwipeYard {
protected:
    void SetUp() override {
        ASSERT_NE(yard, nullptr) << "the yard template was refused";
        ASSERT_NE(mouse, nullptr);
        ASSERT_EQ(hamster, &mouse->object()) << "the yard's mouse is the Hamster the level scene follows";
        ASSERT_NE(mouse->playerRigidbody(), nullptr);
        ASSERT_EQ(mouse->moveSpeed, 3.0f);
    }

    static constexpr Vec2 kStart{540.0f, 700.0f};
};

TEST_F(ControlTwoTest, FacesAndRunsFromWhereTheFingerWentDown) {
    struct Case {
        const char* what;
        std::vector<Vec2> drag;  // pointer positions after the press, one a frame
        Vec2 swipe;
        float yaw;
        Vec3 velocity;
    };
    const Case cases[] = {
        {"up", {{540.0f, 760.0f}}, {0.0f, 1.0f}, 0.0f, {0.0f, 0.0f, 3.0f}},
        {"right", {{600.0f, 700.0f}}, {1.0f, 0.0f}, 90.0f, {3.0f, 0.0f, 0.0f}},
        {"down", {{540.0f, 640.0f}}, {0.0f, -1.0f}, 180.0f, {0.0f, 0.0f, -3.0f}},
        {"left", {{480.0f, 700.0f}}, {-1.0f, 0.0f}, -90.0f, {-3.0f, 0.0f, 0.0f}},
        {"held still", {}, {0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 3.0f}},
        {"up and right, any length", {{543.0f, 704.0f}}, {0.6f, 0.8f}, 36.869898f, {1.8f, 0.0f, 2.4f}},
        {"right, then back but short of the start",
         {{640.0f, 700.0f}, {600.0f, 700.0f}},
         {1.0f, 0.0f},
         90.0f,
         {3.0f, 0.0f, 0.0f}},
        {"right, then back past the start",
         {{640.0f, 700.0f}, {500.0f, 700.0f}},
         {-1.0f, 0.0f},
         -90.0f,
         {-3.0f, 0.0f, 0.0f}},
    };
    play(true);
    for (const Case& c : cases) {
        face(123.0f);
        body().setVelocity(Vec3(0.0f));
        press(kStart);
        for (Vec2 to : c.drag) {
            drag(to);
        }
        EXPECT_TRUE(mouse->pressed) << c.what;
        EXPECT_TRUE(test_support::nearVector(mouse->currentSwipe, c.swipe, 1e-5f)) << c.what;
        const float turned = yaw() == -180.0f ? 180.0f : yaw();
        EXPECT_NEAR(turned, c.yaw, 1e-3f) << c.what;
        EXPECT_NEAR(mouse->transform().eulerAngles().x, 0.0f, 1e-4f) << c.what;
        EXPECT_TRUE(test_support::nearVector(body().velocity(), c.velocity, 1e-4f)) << c.what;
        release();
        EXPECT_FALSE(mouse->pressed) << c.what;
        EXPECT_EQ(body().velocity(), Vec3(0.0f)) << c.what << ": stopped in the frame of the release";
    }
}

TEST_F(ControlTwoTest, RunsAcrossTheFloorAtMoveSpeed) {
    play(true);
    press(kStart);
    drag(kStart + Vec2(100.0f, 0.0f));
    const Vec3 from = mouse->transform().position();
    framesFor(1.0f);
    const Vec3 moved = mouse->transform().position() - from;
    // Set every frame, the velocity only loses the floor's friction in the physics steps between.
    EXPECT_NEAR(moved.x, 3.0f, 0.15f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.0f, 0.02f) << "stays on the floor";
}

TEST_F(ControlTwoTest, AFingerDownAndUpInOneFrameLeavesTheMouseStanding) {
    play(true);
    face(123.0f);
    body().setVelocity(Vec3(2.0f, 0.0f, 0.0f));
    tap(kStart + Vec2(-200.0f, 300.0f));
    EXPECT_FALSE(mouse->pressed);
    EXPECT_EQ(body().velocity(), Vec3(0.0f));
    EXPECT_NEAR(yaw(), 123.0f, 1e-3f) << "a tap does not turn the mouse";
    const Vec3 at = mouse->transform().position();
    framesFor(0.5f);
    EXPECT_TRUE(test_support::nearVector(mouse->transform().position(), at, 1e-3f));
}

TEST_F(ControlTwoTest, AWinOrALossWhileRunningLeavesTheMouseRunningAndTheStoredLevelAlone) {
    for (const bool win : {true, false}) {
        const char* what = win ? "win" : "loss";
        play(true);
        press(kStart);
        drag(kStart + Vec2(100.0f, 0.0f));
        ASSERT_TRUE(test_support::nearVector(body().velocity(), Vec3(3.0f, 0.0f, 0.0f), 1e-4f)) << what;
        const int winns = test_support::countExactLines(log(), LogLevel::Info, "winn");
        const int loses = test_support::countExactLines(log(), LogLevel::Info, "lose");
        if (win) {
            globals().gameManager->Notify_WinObservers();
        } else {
            globals().gameManager->Notify_LoseObservers();
        }
        ASSERT_FALSE(globals().isGameActive) << what;
        // The hub writes its own "winn"; the mouse adds one of its own for a win, and the only "lose".
        EXPECT_EQ(test_support::countExactLines(log(), LogLevel::Info, "winn"), winns + (win ? 2 : 0))
            << what;
        EXPECT_EQ(test_support::countExactLines(log(), LogLevel::Info, "lose"), loses + (win ? 0 : 1))
            << what;

        release();
        EXPECT_TRUE(mouse->pressed) << what << ": a finger lifted out of play goes unseen";
        EXPECT_GT(body().velocity().x, 2.5f) << what << ": the mouse keeps its last velocity";
        EXPECT_NEAR(yaw(), 90.0f, 1e-3f) << what;

        EXPECT_EQ(session.settings().getInt("level"), 0) << what << ": no level is stored";
        EXPECT_EQ(globals().currentLevelIndex, 1) << what;
        // Back in play, the next press starts a new drag.
        play(true);
        press(kStart);
        release();
        ASSERT_FALSE(mouse->pressed);
    }
}

TEST_F(ControlTwoTest, OutOfPlayNothingIsRead) {
    play(false);
    face(45.0f);
    press(kStart);
    drag(kStart + Vec2(0.0f, -100.0f));
    EXPECT_FALSE(mouse->pressed);
    EXPECT_NEAR(yaw(), 45.0f, 1e-3f);
    EXPECT_NEAR(body().velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body().velocity().z, 0.0f, 1e-4f);

    // The press came before play: the finger still held then steers nothing until it goes down again.
    play(true);
    drag(kStart + Vec2(100.0f, 0.0f));
    EXPECT_FALSE(mouse->pressed);
    EXPECT_NEAR(yaw(), 45.0f, 1e-3f);
    release();
    press(kStart);
    drag(kStart + Vec2(100.0f, 0.0f));
    EXPECT_NEAR(yaw(), 90.0f, 1e-3f);
}

// The yard played by the scripts in tests/app/runs/scripts/, on the headless run's screen, as
// `scurry --headless --level "Swipe Yard" --input SCRIPT` plays them.
class SwipeYardRun : public ::testing::Test, public SwipeYard {
protected:
    SwipeYardRun() : SwipeYard(Input::kDefaultScreenSize) {}

    void playScript(const std::string& name) {
        std::string error;
        auto loaded = ScriptedInput::load(SCURRY_SOURCE_DIR "/tests/app/runs/scripts/" + name, error);
        ASSERT_TRUE(loaded) << error;
        script.emplace(session.engine(), std::move(*loaded));
        session.inputSystem().setSource(&*script);
    }
    /// Runs on to `seconds` of game time.
    void runTo(double seconds) {
        session.runFrames(static_cast<int>((seconds - session.engine().time().time) / kFrame + 0.5), kFrame);
    }

    std::optional<CanvasScriptedInput> script;
};

// The start button, then a drag to the right held to the end.
TEST_F(SwipeYardRun, ADragToTheRightTurnsTheMouseToYaw90AndRunsItAlongX) {
    ASSERT_NE(mouse, nullptr);
    playScript("swipe_right.json");
    runTo(2.07);  // the drag has just begun
    ASSERT_TRUE(globals().isGameActive) << "the start button was pressed";
    const Vec3 from = mouse->transform().position();
    runTo(3.57);
    EXPECT_TRUE(script->finished());
    EXPECT_NEAR(yaw(), 90.0f, 1e-3f);
    EXPECT_TRUE(test_support::nearVector(body().velocity(), Vec3(3.0f, 0.0f, 0.0f), 1e-4f));
    const Vec3 moved = mouse->transform().position() - from;
    EXPECT_NEAR(moved.x, 3.0f * 1.5f, 0.25f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
}

// Two swipes: up the room to the first target, then right onto the finish.
TEST_F(SwipeYardRun, TwoSwipesWinTheYardAndStoreNoLevel) {
    ASSERT_NE(mouse, nullptr);
    playScript("swipe_route.json");
    runTo(10.0);
    EXPECT_TRUE(script->finished());
    EXPECT_FALSE(globals().isGameActive);
    EXPECT_TRUE(test_support::anyLineMentions(log(), LogLevel::Info, "winn"))
        << "the finish announced the win";
    EXPECT_EQ(test_support::complaints(log()), std::vector<std::string>{});
    EXPECT_EQ(session.settings().getInt("level"), 0);
    EXPECT_EQ(globals().currentLevelIndex, 1);
}

}  // namespace
}  // namespace scurry::game
