// Which level a scene load picks, and how a win moves the stored level on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_flow/game_manager.h"
#include "game/game_flow/globals.h"
#include "game/game_flow/level_manager.h"
#include "game/mechanics/input_handler.h"
#include "session/game_session.h"
#include "tests/support/log_lines.h"
#include "tests/support/temp_folder.h"

namespace scurry::game {
namespace {

// Runs whole game sessions on a tiny scene and level templates written to a temporary folder, then
// checks which LevelN template a load picks and what a win writes to the "level" setting. The
// usual path is makeAssets, startSession, a win or a loss, then a button of the manager and two
// frames for the reload. Assets and stored level have to be in place before the session starts.
// The setting and currentLevelIndex are checked apart, because they differ once the last level is
// won.
constexpr float kFrame = 1 / 60.0f;

// The raw string is closed around the count so that it lands in the JSON as a bare number. Panels
// and cameras are referred to by object name, so a renamed object must be renamed in the Game
// Manager's entry too.
std::string levelScene(int levelCount) {
    return R"({"objects": [
        {"name": "Game Manager", "components": [
            {"type": "GameManager", "successPanel": "Success Panel", "failPanel": "Fail Panel",
             "followCam": {"object": "Follow Camera"}, "finishCam": {"object": "Finish Camera"}}]},
        {"name": "Follow Camera", "components": [{"type": "VirtualCamera"}]},
        {"name": "Finish Camera", "components": [{"type": "VirtualCamera"}]},
        {"name": "Success Panel"},
        {"name": "Fail Panel"},
        {"name": "Level Manager", "components": [{"type": "LevelManager", "LevelCount": )" +
           std::to_string(levelCount) + R"(}]}
    ]})";
}

// The number goes only into the root object's name; makeAssets picks the matching file name. The
// tagged Hamster matters as well: it is the mouse whose "winn" line the win test counts next to
// the manager's.
std::string levelTemplate(int number) {
    return R"({"object": {"name": "Level)" + std::to_string(number) + R"(", "children": [
        {"name": "Hamster", "tag": "mouse", "components": [{"type": "PlayerController"}]}
    ]}})";
}

/// A game with its own assets and data folder: `levelCount` on the loader, templates Level1..LevelN.
class LevelProgressionTest : public ::testing::Test {
protected:
    // The two numbers are independent, so the loader can promise more levels than exist:
    // makeAssets(5, 2) writes LevelCount 5 but only Level1 and Level2. Templates of an earlier
    // call in the same test are not removed.
    void makeAssets(int levelCount, int templates) {
        assets.write("scenes/Game.json", levelScene(levelCount));
        for (int n = 1; n <= templates; ++n) {
            assets.write("templates/Level" + std::to_string(n) + ".json", levelTemplate(n));
        }
    }

    // Passing 0 leaves the setting unwritten, as on a first launch. The returned reference holds
    // only until the next startSession or session.reset().
    GameSession& startSession(int storedLevel) {
        // The old session ends before its settings file is deleted, so nothing it does on the way
        // out can leave a file for the new one.
        session.reset();
        // Removing a file that does not exist is no error, so the first call in a test passes here
        // too.
        std::filesystem::remove(data.path() / "settings.json");
        session = std::make_unique<GameSession>(SessionOptions{assets.path(), data.path(), 1, false, {}});
        if (storedLevel != 0) {
            session->settings().setInt("level", storedLevel);
        }
        // A fatal ASSERT needs a function returning void, so a failed start is only recorded here
        // and the test goes on.
        EXPECT_TRUE(session->start("Game"));
        session->runFrames(1, kFrame);
        return *session;
    }

    // Asks the loader for the template it really holds instead of trusting the index. A missing
    // loader and a loader without a level both give an empty string.
    std::string loadedLevel() const {
        auto* loader = session->engine().scene()->findObjectOfType<LevelManager>();
        return loader && loader->LevelsPrefab ? loader->LevelsPrefab->templateName() : "";
    }

    /// The globals of the session running now.
    Globals& globals() { return session->globals(); }
    // Skips the play and tells the observers directly. The manager is looked up on each call, so
    // this also works after a reload has replaced it.
    void win() { globals().gameManager->Notify_WinObservers(); }

    test_support::TempFolder assets;
    test_support::TempFolder data;
    // Declared after both folders, so it is destroyed before them and its files outlast it.
    std::unique_ptr<GameSession> session;
};

TEST_F(LevelProgressionTest, TheStoredLevelIsLoadedAndAWinStoresTheNextWrappingAfterTheLast) {
    struct Case {
        int stored;
        int levelCount;
        const char* loaded;
        int storedAfterWin;
    };
    const Case cases[] = {
        {0, 5, "Level1", 2},  // first launch, empty store
        {3, 5, "Level3", 4},
        {5, 5, "Level5", 1},  // the last level wraps to the first
        {0, 0, "Level1", 1},  // LevelCount left at 0: every win stores 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.stored << " of " << c.levelCount);
        // Five templates exist for every row, so in the last row only the loader's count of 0 is
        // unusual and Level1 can still be loaded.
        makeAssets(c.levelCount, 5);
        GameSession& game = startSession(c.stored);
        EXPECT_EQ(loadedLevel(), c.loaded);
        EXPECT_EQ(game.analytics().startRequests(), 1);
        win();
        EXPECT_EQ(game.settings().getInt("level"), c.storedAfterWin);
        // Each row has a new session with a log of its own, so the count stays at 2 instead of
        // growing from row to row.
        EXPECT_EQ(game.engine().log().count("winn"), 2) << "the manager and the mouse both log it";
    }
}

// With two levels, winning level 2 leaves 3 in memory. The next load brings the index back to 1
// and plays Level1.
TEST_F(LevelProgressionTest, AfterTheLastLevelTheIndexInMemoryIsNotWrappedUntilTheNextLoad) {
    makeAssets(2, 2);
    GameSession& game = startSession(2);
    win();
    EXPECT_EQ(globals().currentLevelIndex, 3);
    globals().gameManager->NextButton();
    game.runFrames(2, kFrame);
    EXPECT_EQ(loadedLevel(), "Level1");
    EXPECT_EQ(globals().currentLevelIndex, 1);
}

// Each notification advances by one, 3 to 4 to 5, with nothing to hold back the second, so a won
// level should be notified once.
TEST_F(LevelProgressionTest, AWinNotifiedTwiceAdvancesTwice) {
    makeAssets(5, 5);
    GameSession& game = startSession(3);
    win();
    win();
    EXPECT_EQ(game.settings().getInt("level"), 5);
}

// Level 4 is within the LevelCount of 5, but only two templates were written, so the number is
// valid and the file is absent.
TEST_F(LevelProgressionTest, AMissingTemplateLoadsNoLevelSendsNoRequestAndSaysWhy) {
    makeAssets(5, 2);
    GameSession& game = startSession(4);
    EXPECT_EQ(loadedLevel(), "");
    EXPECT_EQ(game.analytics().startRequests(), 0);
    EXPECT_FALSE(game.hasLoadFailures()) << "a missing level is not a broken file";
    EXPECT_TRUE(test_support::anyLineMentions(game.engine().log(), LogLevel::Warning, "\"Level4\""));
    game.runFrames(30, kFrame);
    EXPECT_EQ(game.settings().getInt("level"), 4) << "nothing stored";
}

TEST_F(LevelProgressionTest, AStoredLevelBeyondTheLevelsPlaysLevel1WithOneWarningUntilAWinStoresLevel2) {
    // As after a release with fewer levels, or an edited file.
    for (const char* stored : {"7", "-2"}) {
        SCOPED_TRACE(::testing::Message() << "stored " << stored);
        makeAssets(2, 2);
        // startSession would delete settings.json, so its steps are repeated here around a file
        // written by hand. The file must be there before the new session is built.
        session.reset();
        data.write("settings.json", std::string(R"({"level": )") + stored + "}");
        session = std::make_unique<GameSession>(SessionOptions{assets.path(), data.path(), 1, false, {}});
        ASSERT_TRUE(session->start("Game"));
        session->runFrames(1, kFrame);
        // Collects every warning since the session began, so the number grows over reloads and a
        // load that adds none leaves it unchanged.
        auto warnings = [this] {
            std::vector<std::string> texts;
            for (const LogLine& line : session->engine().log().lines()) {
                if (line.level == LogLevel::Warning) {
                    texts.push_back(line.text);
                }
            }
            return texts;
        };
        EXPECT_EQ(loadedLevel(), "Level1");
        EXPECT_EQ(session->analytics().startRequests(), 1);
        ASSERT_EQ(warnings().size(), 1u);
        EXPECT_NE(warnings()[0].find(std::string("no level ") + stored + " (LevelCount is 2)"),
                  std::string::npos)
            << warnings()[0];
        EXPECT_EQ(session->settings().getInt("level"), std::stoi(stored)) << "a load stores nothing";

        // A loss replays level 1; the first win moves on to level 2 for good.
        globals().gameManager->LoseScenario();
        globals().gameManager->RestartButton();
        // The setting still holds 7 or -2, so this reload falls back to level 1 and warns again,
        // making two. After the win it holds 2, which is in range, and the next load adds no
        // warning.
        session->runFrames(2, kFrame);
        EXPECT_EQ(loadedLevel(), "Level1");
        EXPECT_EQ(warnings().size(), 2u) << "one warning per load";
        win();
        EXPECT_EQ(session->settings().getInt("level"), 2);
        globals().gameManager->NextButton();
        session->runFrames(2, kFrame);
        EXPECT_EQ(loadedLevel(), "Level2");
        EXPECT_EQ(warnings().size(), 2u);
    }
}

TEST_F(LevelProgressionTest, GlobalsSurviveAReloadAndTheRestartButtonReplaysTheSameLevel) {
    makeAssets(2, 2);
    GameSession& game = startSession(0);
    globals().startActive = true;  // as after the first press of the start button
    globals().isGameActive = true;
    globals().playerControlActive = true;
    globals().scorePoint = 7;
    // A Ref turns false once its object is gone, which a raw pointer could not tell after the
    // reload.
    Ref<GameManager> before = globals().gameManager;

    globals().gameManager->LoseScenario();
    globals().gameManager->RestartButton();
    game.runFrames(2, kFrame);

    EXPECT_FALSE(before) << "the first scene's manager went with its scene";
    EXPECT_TRUE(globals().gameManager) << "the reloaded scene's manager is the hub";
    EXPECT_TRUE(globals().startActive) << "never cleared for the rest of the session";
    EXPECT_FALSE(globals().isGameActive);
    EXPECT_FALSE(globals().playerControlActive);
    EXPECT_EQ(globals().scorePoint, 0) << "each scene's manager starts the score again";
    EXPECT_EQ(loadedLevel(), "Level1") << "a loss stores nothing";
    EXPECT_EQ(game.settings().getInt("level"), 0);
    // One request comes from startSession and one from the reload after the loss.
    EXPECT_EQ(game.analytics().startRequests(), 2) << "one request per level load";
}

TEST_F(LevelProgressionTest, TwoSessionsInOneProcessShareNoGlobalsAndANewOneStartsAfresh) {
    makeAssets(5, 5);
    GameSession& first = startSession(0);
    test_support::TempFolder otherData;
    // The sessions share the assets but not the data folder, so a level stored by one cannot reach
    // the other through a file.
    GameSession second(SessionOptions{assets.path(), otherData.path(), 1, false, {}});
    ASSERT_TRUE(second.start("Game"));
    second.runFrames(1, kFrame);
    // The test scene has no InputHandler, so the ones added here are what each session's
    // inputHandler must point to.
    InputHandler& firstThrower = first.engine().scene()->createObject("Thrower").addComponent<InputHandler>();
    InputHandler& secondThrower = second.engine().scene()->createObject("Thrower").addComponent<InputHandler>();

    // Each session's hubs are its own scene's.
    GameManager* firstHub = first.globals().gameManager.get();
    GameManager* secondHub = second.globals().gameManager.get();
    ASSERT_NE(firstHub, nullptr);
    ASSERT_NE(secondHub, nullptr);
    EXPECT_EQ(&firstHub->scene(), first.engine().scene());
    EXPECT_EQ(&secondHub->scene(), second.engine().scene());
    EXPECT_EQ(first.globals().inputHandler.get(), &firstThrower);
    EXPECT_EQ(second.globals().inputHandler.get(), &secondThrower);

    // Play in the first: started, a coin, a win; the second does not hear of any of it.
    first.globals().startActive = true;
    first.globals().isGameActive = true;
    first.globals().playerControlActive = true;
    first.globals().scorePoint = 3;
    // win() goes through the fixture's session, which is the first one.
    win();
    EXPECT_EQ(first.globals().currentLevelIndex, 2);
    const Globals& other = second.globals();
    EXPECT_FALSE(other.startActive);
    EXPECT_FALSE(other.isGameActive);
    EXPECT_FALSE(other.playerControlActive);
    EXPECT_EQ(other.scorePoint, 0);
    EXPECT_EQ(other.currentLevelIndex, 1);
    EXPECT_EQ(second.settings().getInt("level"), 0);
    EXPECT_EQ(second.engine().log().count("winn"), 0);

    // A reload of the second makes its next manager the hub there, and leaves the first's alone.
    const Ref<GameManager> secondBefore = second.globals().gameManager;
    secondHub->NextButton();
    second.runFrames(2, kFrame);
    EXPECT_FALSE(secondBefore) << "the second's first manager went with its scene";
    ASSERT_TRUE(second.globals().gameManager);
    EXPECT_EQ(&second.globals().gameManager->scene(), second.engine().scene());
    EXPECT_EQ(first.globals().gameManager.get(), firstHub);
    EXPECT_FALSE(second.globals().inputHandler) << "the second's thrower went with its scene";
    EXPECT_EQ(first.globals().inputHandler.get(), &firstThrower);

    // The first session ends; the next one starts the game afresh.
    GameSession& next = startSession(0);
    EXPECT_FALSE(next.globals().startActive);
    EXPECT_FALSE(next.globals().isGameActive);
    EXPECT_EQ(next.globals().scorePoint, 0);
    EXPECT_EQ(next.globals().currentLevelIndex, 1);
    EXPECT_EQ(loadedLevel(), "Level1");
}

}  // namespace
}  // namespace scurry::game
