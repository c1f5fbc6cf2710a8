// The level scene's life after the start: the result panels, the test keys, the gold counter.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/camera/virtual_camera.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_flow/game_manager.h"
#include "game/game_flow/globals.h"
#include "game/player/player_controller.h"
#include "session/game_session.h"
#include "tests/support/recording_observer.h"
#include "tests/support/shipped_level.h"

namespace scurry::game {
namespace {

using test_support::RecordingObserver;

// Takes the shipped level scene past its start and checks what wins, losses, keys, taps and coins
// do to the panels, the globals, the stored level and the gold counter. The fixture is itself a
// ShippedLevel, so tests call frame, press and drag directly. They use startPlaying to set the
// flags of a running game, then act through hub or the input and let frames pass until the result
// shows. The silent gold counter is tested apart, on a bare engine.
class OutcomeFlowTest : public ::testing::Test, public ShippedLevel {
protected:
    // The ShippedLevel base is complete by now, so the manager can be looked up. The tests that
    // use hub check it for null first.
    OutcomeFlowTest() { hub = globals().gameManager.get(); }
    Scene& scene() { return *session.engine().scene(); }
    // Sets the flags directly instead of going through the start panel. It is static and takes the
    // level, so a test can also use it on a session other than the fixture's.
    static void startPlaying(ShippedLevel& level) {
        level.globals().playerControlActive = true;
        level.globals().isGameActive = true;
        level.globals().startActive = true;
    }
    void startPlaying() { startPlaying(*this); }

    // A raw pointer to the first scene's manager. After a reload it dangles, so a test that
    // restarts must ask globals() again.
    GameManager* hub = nullptr;
};

TEST_F(OutcomeFlowTest, BeforeTheFirstFrameTheCamerasArePrioritisedAndThePanelsHidden) {
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->followCam->priority(), 1);
    EXPECT_EQ(hub->finishCam->priority(), 0);
    EXPECT_FALSE(hub->successPanel->activeSelf());
    EXPECT_FALSE(hub->failPanel->activeSelf());
    EXPECT_EQ(hub->scoreText->text(), "0") << "the scene's own text until the first coin";
    EXPECT_EQ(hub->winObservers.size(), 4) << "the manager, the mouse, the cat and the route";
}

TEST_F(OutcomeFlowTest, EachResultPanelComesTwoSecondsAfterItsNotification) {
    struct Case {
        const char* what;
        std::function<void(GameManager&)> notify;
        bool winning;
    };
    const Case cases[] = {
        {"win", [](GameManager& manager) { manager.Notify_WinObservers(); }, true},
        {"loss", [](GameManager& manager) { manager.Notify_LoseObservers(); }, false},
    };
    for (const Case& c : cases) {
        // Each case plays in a session of its own, which starts the game afresh.
        ShippedLevel level;
        ASSERT_NE(level.session.engine().scene(), nullptr);
        GameManager& manager = *level.globals().gameManager;
        startPlaying(level);
        const int storedBefore = level.session.settings().getInt("level");
        c.notify(manager);
        EXPECT_FALSE(level.globals().isGameActive) << c.what;
        EXPECT_EQ(level.globals().playerControlActive, c.winning)
            << c.what << ": a win leaves control to the finish";
        SceneObject& shown = c.winning ? *manager.successPanel : *manager.failPanel;
        SceneObject& other = c.winning ? *manager.failPanel : *manager.successPanel;
        // 1.95 seconds and then 0.1 more make 2.05, which brackets the two-second delay from both
        // sides.
        level.framesFor(1.95f);
        EXPECT_FALSE(shown.activeSelf()) << c.what << ": not before two seconds";
        level.framesFor(0.1f);
        EXPECT_TRUE(shown.activeSelf()) << c.what;
        EXPECT_FALSE(other.activeSelf()) << c.what;
        // The new session plays level 1, so a win stores 2, while a loss must leave whatever was
        // stored before.
        EXPECT_EQ(level.session.settings().getInt("level"), c.winning ? 2 : storedBefore)
            << c.what << ": a loss stores nothing";
    }
}

TEST_F(OutcomeFlowTest, SpaceWinsWhilePlayingAndTheMouseStillSteers) {
    ASSERT_NE(hub, nullptr);
    startPlaying();
    frame([](Input& input) { input.pressKey("Space"); });
    EXPECT_GT(session.engine().log().count("winn"), 0);
    EXPECT_FALSE(globals().isGameActive);
    EXPECT_TRUE(globals().playerControlActive);
    EXPECT_EQ(session.settings().getInt("level"), 2);

    ASSERT_NE(mouse, nullptr);
    const float startZ = mouse->transform().position().z;
    // The drag begins after the win, so any movement shows that steering outlasts isGameActive.
    // Thirty steps of 4 take the pointer from y 400 to 520.
    press(Vec2(540.0f, 400.0f));
    for (int i = 1; i <= 30; ++i) {
        drag(Vec2(540.0f, 400.0f + 4.0f * static_cast<float>(i)));
    }
    EXPECT_GT(mouse->transform().position().z, startZ + 0.5f);
    framesFor(2.0f);
    EXPECT_TRUE(hub->successPanel->activeSelf());
}

TEST_F(OutcomeFlowTest, TappingRestartEveryFrameRestartsOncePerShownPanel) {
    ASSERT_NE(hub, nullptr);
    startPlaying();
    hub->Notify_LoseObservers();
    framesFor(2.1f);
    ASSERT_TRUE(hub->failPanel->activeSelf());
    // Read once while the fail panel is up; the same spot is then tapped for all 120 frames, in
    // the old scene and in the reloaded one.
    const Vec3 button = scene().find("Restart Button")->transform().position();
    const Vec2 at(button.x, button.y);
    int reloads = 0;
    for (int i = 0; i < 120; ++i) {
        // Kept only to be compared, never dereferenced, since the frame may destroy this manager.
        // A different manager after the frame counts as one reload.
        const GameManager* before = globals().gameManager.get();
        // Press and release fall within the same frame, so each frame carries a whole tap.
        frame([at](Input& input) {
            input.pressPointer(at);
            input.releasePointer(at);
        });
        reloads += globals().gameManager.get() != before;
    }
    EXPECT_EQ(reloads, 1) << "the reloaded scene's own Restart button, not yet shown, takes no tap";
    EXPECT_FALSE(globals().gameManager->failPanel->activeSelf());
}

TEST_F(OutcomeFlowTest, OAndPRaiseTheLeftAndRightPlatformsInThatOrder) {
    ASSERT_NE(hub, nullptr);
    // One watcher sits in both lists, so its single record shows the order between left and right.
    auto& watcher = scene().createObject("Platforms").addComponent<RecordingObserver>();
    hub->Add_LeftUpObserver(watcher);
    hub->Add_RightUpObserver(watcher);
    // P is pressed before O, yet "left" is heard first: the order comes from the game and not from
    // the key presses. The next frame presses P alone and adds the third entry, "right".
    frame([](Input& input) {
        input.pressKey("P");
        input.pressKey("O");
    });
    frame([](Input& input) { input.pressKey("P"); });
    EXPECT_EQ(watcher.heard, (std::vector<std::string>{"left", "right", "right"}));
}

TEST_F(OutcomeFlowTest, CoinsCountUpAndTheirPulsesAddUp) {
    ASSERT_NE(hub, nullptr);
    // The size is copied before the first coin, as the value that every pulse has to come back to.
    auto* icon = hub->goldImage->getComponent<RectTransform>();
    const Vec2 resting = icon->size();

    hub->updateGold();
    float singlePeak = 0.0f;
    // Twenty frames are enough for a pulse to grow and shrink back, so the loop yields the peak
    // and the check after it sees the icon at rest.
    for (int i = 0; i < 20; ++i) {
        frame();
        singlePeak = std::max(singlePeak, icon->size().x);
    }
    EXPECT_NEAR(icon->size().x, resting.x, 1e-3f) << "at a steady frame rate the shrink undoes the growth";
    EXPECT_GT(singlePeak, resting.x + 2.0f);

    float overlappingPeak = 0.0f;
    // The second coin comes two frames after the first, while that pulse is still running, so
    // their growth adds up and the peak exceeds a single one. With the earlier coin the score
    // reaches 3.
    for (int coin = 0; coin < 2; ++coin) {
        hub->updateGold();
        frame();
        frame();
    }
    for (int i = 0; i < 20; ++i) {
        frame();
        overlappingPeak = std::max(overlappingPeak, icon->size().x);
    }
    EXPECT_EQ(hub->scoreText->text(), "3");
    EXPECT_EQ(globals().scorePoint, 3);
    const std::vector<PlayedSound>& played = session.audio().record()->played();
    ASSERT_EQ(played.size(), 3u) << "every coin is heard";
    for (const PlayedSound& sound : played) {
        EXPECT_EQ(sound.clip, "coin");
    }
    EXPECT_GT(overlappingPeak, singlePeak) << "two pulses running side by side";
    EXPECT_NEAR(icon->size().x, resting.x, 1e-3f);
    EXPECT_NEAR(icon->size().y, resting.y, 1e-3f);
}

TEST(GoldCounterTest, AManagerWithoutASoundSourceCountsSilentlyAndWithoutWarnings) {
    // Declared before the engine it is provided to, so it is destroyed after it.
    Globals globals;
    Engine engine{1, false};
    engine.services().provide(globals);
    Scene& scene = engine.createEmptyScene("Silent");
    GameManager& manager = scene.createObject("Game Manager").addComponent<GameManager>();
    // No scene file fills in the references here, so the test sets the ones updateGold works with
    // by hand and leaves out a sound source.
    manager.scoreText = &scene.createObject("Gold Text").addComponent<Text>();
    SceneObject& icon = scene.createObject("Gold Icon");
    // The pulse changes the size of the icon's RectTransform, so the icon needs one beside its
    // Image.
    icon.addComponent<RectTransform>();
    manager.goldImage = &icon.addComponent<Image>();
    manager.updateGold();
    EXPECT_EQ(globals.scorePoint, 1);
    EXPECT_EQ(manager.scoreText->text(), "1");
    // The whole log must be empty, so a line of any level would fail this, not just a warning.
    EXPECT_TRUE(engine.log().lines().empty());
}

}  // namespace
}  // namespace scurry::game
