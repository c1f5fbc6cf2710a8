// The shipped level scene's start button, pressed through the canvas as a finger would.

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/rect_transform.h"
#include "game/game_flow/game_manager.h"
#include "game/game_flow/globals.h"
#include "session/game_session.h"
#include "tests/support/shipped_level.h"

namespace scurry::game {
namespace {

// Runs the shipped level on a 540 by 960 screen and drives its start button with pointer input.
// The button is looked up once in the constructor, hidden or not; fatal assertions can't be used
// there, so the tests check the pointer themselves before showing the button.
class StartButtonTest : public ::testing::Test, public ShippedLevel {
protected:
    StartButtonTest() : ShippedLevel(Vec2(540.0f, 960.0f)) {
        button = session.engine().scene()->find("Start Button", true);
    }

    SceneObject* button = nullptr;
};

TEST_F(StartButtonTest, ReleasingTheFingerOnTheStartButtonStartsPlayAndHidesIt) {
    ASSERT_NE(button, nullptr);
    button->setActive(true);
    session.runFrames(1, kFrame);
    const Vec2 centre = button->getComponent<RectTransform>()->screenCenter();

    // Press and release go in separate frames, so that the state between them can be checked.
    frame([centre](Input& input) { input.pressPointer(centre); });
    EXPECT_FALSE(globals().isGameActive) << "a press is not a start";
    frame([centre](Input& input) { input.releasePointer(centre); });
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(globals().playerControlActive);
    EXPECT_TRUE(globals().isGameActive);
    EXPECT_TRUE(globals().startActive);
}

// Calls the operation twice, before any input and after a frame with just a press. Neither may
// hide the button or set one of the three flags.
TEST_F(StartButtonTest, TheOperationCalledInAFrameWithoutAReleaseDoesNothing) {
    ASSERT_NE(button, nullptr);
    button->setActive(true);
    globals().gameManager->StartButton();
    frame([](Input& input) { input.pressPointer(Vec2(10.0f, 10.0f)); });
    globals().gameManager->StartButton();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(globals().playerControlActive || globals().isGameActive || globals().startActive);
}

}  // namespace
}  // namespace scurry::game
