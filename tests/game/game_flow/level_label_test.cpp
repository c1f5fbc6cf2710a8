// The labels that tell the player which level they are on and, after the last one, that the game
// starts over: the shipped level scene, played through a whole game session.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/text.h"
#include "game/game_flow/game_manager.h"
#include "game/game_flow/globals.h"
#include "game/game_flow/level_label.h"
#include "session/game_session.h"
#include "tests/support/temp_folder.h"

namespace scurry::game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// The shipped game with `stored` as the stored level (0: none) and `choice` as the template a run
/// asks for (empty: the stored level).
class ShippedLabels {
public:
    ShippedLabels(int stored, std::string choice) {
        session = std::make_unique<GameSession>(
            SessionOptions{SCURRY_SOURCE_DIR "/assets", data.path(), 1, false, std::move(choice)});
        if (stored != 0) {
            session->settings().setInt("level", stored);
        }
        started = session->start("Game");
        session->runFrames(2, kFrame);
    }

    /// The text of the label the canvas's LevelLabel number `which` writes: 0 the start panel's level,
    /// 1 the success panel's subtitle.
    std::string label(std::size_t which) {
        SceneObject* canvas = session->engine().scene()->find("Canvas");
        const auto labels = canvas ? canvas->getComponents<LevelLabel>() : std::vector<LevelLabel*>{};
        if (which >= labels.size() || !labels[which]->label) {
            ADD_FAILURE() << "no label " << which;
            return "";
        }
        return labels[which]->label->text();
    }

    test_support::TempFolder data;
    std::unique_ptr<GameSession> session;
    bool started = false;
};

TEST(LevelLabelTest, TheStartPanelNamesTheLevelBeingPlayed) {
    struct Case {
        int stored;
        const char* choice;
        const char* shown;
    };
    const Case cases[] = {
        {0, "", "Level 1"},               // first launch
        {2, "", "Level 2"},               // the stored level
        {0, "Level2", "Level 2"},         // a run that asks for a level: its number, not the one in memory
        {2, "Swipe Yard", "Swipe Yard"},  // a yard has no number: its name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.stored << ", choice \"" << c.choice << "\"");
        ShippedLabels game(c.stored, c.choice);
        ASSERT_TRUE(game.started);
        EXPECT_EQ(game.label(0), c.shown);
        EXPECT_EQ(game.label(1), "On to the next room.") << "a subtitle that names no level";
    }
}

TEST(LevelLabelTest, TheSuccessPanelSaysTheGameStartsOverOnlyAfterTheLastLevel) {
    struct Case {
        int stored;
        const char* subtitle;
    };
    const Case cases[] = {
        {1, "On to the next room."},
        {4, "On to the next room."},
        {5, "That was the last room! The game starts over."},  // LevelCount is 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "won level " << c.stored);
        ShippedLabels game(c.stored, "");
        ASSERT_TRUE(game.started);
        const Globals& globals = game.session->globals();
        ASSERT_EQ(globals.LevelCount, 5);
        globals.gameManager->Notify_WinObservers();
        // The panel shows 2 s after the win; the label is right from the frame it shows.
        SceneObject* panel = globals.gameManager->successPanel.get();
        ASSERT_NE(panel, nullptr);
        int frames = 0;
        while (!panel->activeInHierarchy() && frames < 200) {
            game.session->runFrames(1, kFrame);
            ++frames;
        }
        ASSERT_TRUE(panel->activeInHierarchy());
        EXPECT_EQ(game.label(1), c.subtitle);
        EXPECT_EQ(game.label(0), "Level " + std::to_string(c.stored)) << "the level that was played";
        EXPECT_EQ(game.session->settings().getInt("level"), c.stored == 5 ? 1 : c.stored + 1)
            << "the stored advance";
    }
}

}  // namespace
}  // namespace scurry::game
