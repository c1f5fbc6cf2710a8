// The wallet: the coins of each won level banked in the settings store, shown on the start panel and the
// success card, and kept across a restart of the game; a lost level's coins are not kept.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/game_flow/game_manager.h"
#include "game/game_flow/wallet.h"
#include "session/game_session.h"
#include "tests/support/shipped_level.h"

namespace scurry::game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string textOf(GameSession& session, const std::string& path) {
    SceneObject* found = nullptr;
    for (const auto& object : session.engine().scene()->objects()) {
        if (!object->isDestroyed() && object->path() == path) {
            found = object.get();
        }
    }
    return found && found->getComponent<Text>() ? found->getComponent<Text>()->text()
                                                : "(no label " + path + ")";
}

/// Plays the level on screen to its end: `coins` coins reach the counter, then the win (or the loss)
/// is told, and 2.1 s later its panel is up.
void playLevel(ShippedLevel& level, int coins, bool win) {
    GameManager& hub = *level.globals().gameManager;
    level.globals().playerControlActive = level.globals().isGameActive = level.globals().startActive = true;
    for (int i = 0; i < coins; ++i) {
        hub.updateGold();
    }
    if (win) {
        hub.Notify_WinObservers();
    } else {
        hub.Notify_LoseObservers();
    }
    level.framesFor(2.1f);
}

TEST(WalletTest, TwoWonLevelsAreBankedShownOnBothPanelsAndReadBackAfterARestart) {
    ShippedLevel level;
    GameManager* hub = level.globals().gameManager.get();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(textOf(level.session, "Canvas/Start Panel/Wallet/Wallet Text"), "0") << "a new player";

    playLevel(level, 3, true);
    EXPECT_EQ(walletTotal(level.session.settings()), 3);
    EXPECT_EQ(textOf(level.session, "Canvas/Success Panel/Card/Wallet/Wallet Text"), "+3  \u00b7  3 in all");
    // A coin still flying when the level was won lands in the wallet too.
    level.globals().gameManager->updateGold();
    EXPECT_EQ(walletTotal(level.session.settings()), 4);

    level.globals().gameManager->NextButton();
    level.framesFor(0.1f);
    EXPECT_EQ(level.globals().scorePoint, 0) << "the level's own counter starts again";
    EXPECT_EQ(textOf(level.session, "Canvas/Start Panel/Wallet/Wallet Text"), "4");
    playLevel(level, 2, true);
    EXPECT_EQ(textOf(level.session, "Canvas/Success Panel/Card/Wallet/Wallet Text"), "+2  \u00b7  6 in all");

    // A lost level keeps nothing, and the retry counts from 0.
    level.globals().gameManager->NextButton();
    level.framesFor(0.1f);
    playLevel(level, 5, false);
    EXPECT_EQ(walletTotal(level.session.settings()), 6);

    // The game closed and started again: the same data folder, a new session.
    GameSession again(SessionOptions{SCURRY_SOURCE_DIR "/assets", level.data.path(), 1, false, {}});
    ASSERT_TRUE(again.start("Game"));
    again.runFrames(2, kFrame);
    EXPECT_EQ(walletTotal(again.settings()), 6);
    EXPECT_EQ(again.settings().getInt("level"), 3);
    EXPECT_EQ(textOf(again, "Canvas/Start Panel/Wallet/Wallet Text"), "6");
}

TEST(WalletTest, ASecondWinToldInTheSameSceneBanksTheCoinsOnce) {
    ShippedLevel level;
    playLevel(level, 2, true);
    level.globals().gameManager->EasyWinForTest();
    EXPECT_EQ(walletTotal(level.session.settings()), 2);
}

}  // namespace
}  // namespace scurry::game
