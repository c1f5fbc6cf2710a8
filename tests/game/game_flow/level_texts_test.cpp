// What the levels tell the player: each level's and yard's own start text, Level 1's drag hint until the
// first drag, and a fail card that says how the level was lost.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/enemies/cat_control.h"
#include "game/enemies/hamster_control.h"
#include "game/game_flow/level_brief.h"
#include "tests/support/scene_geometry.h"
#include "tests/support/shipped_level.h"

namespace scurry::game {
namespace {

// Plays the shipped levels and yards on a 1080 by 1920 screen and reads the words and hints off
// the scene's own UI objects. One test compares each start panel with the level's LevelBrief, one
// follows the drag hint through a press, a drag and a release, and one loses in three ways and
// reads the fail card. Each case builds its own ShippedLevel, so no state passes between them.
const Vec2 kPhone{1080.0f, 1920.0f};

// Finds inactive holders too. If the object, child or Text is missing it returns a description
// such as "(no Card/Title)", so the failed comparison names what was not found.
std::string labelOf(ShippedLevel& level, const std::string& object, const std::string& child) {
    SceneObject* holder = level.session.engine().scene()->find(object, true);
    Transform* label = holder ? holder->transform().findChild(child) : nullptr;
    Text* text = label ? label->object().getComponent<Text>() : nullptr;
    return text ? text->text() : "(no " + object + "/" + child + ")";
}

TEST(LevelTextsTest, EachLevelAndYardSaysWhatItIsAboutOnItsStartPanel) {
    std::set<std::string> said;
    for (const char* name :
         {"Level1", "Level2", "Level3", "Level4", "Level5", "Aim Yard", "Throw Yard", "Swipe Yard"}) {
        SCOPED_TRACE(name);
        ShippedLevel level(kPhone, name);
        level.frame();
        const LevelBrief* brief = level.session.engine().scene()->findObjectOfType<LevelBrief>();
        ASSERT_NE(brief, nullptr) << "the template carries its brief";
        const std::string text = labelOf(level, "Start Panel", "Subtitle");
        EXPECT_EQ(text, brief->startText);
        said.insert(text);
    }
    // The set drops duplicates, so eight names give eight entries only if every text differs.
    EXPECT_EQ(said.size(), 8u) << "no two say the same";
}

TEST(LevelTextsTest, Level1sDragHintShowsFromTheStartUntilTheFirstDragAndNoOtherLevelHasOne) {
    ShippedLevel level(kPhone, "Level1");
    SceneObject* hint = level.session.engine().scene()->find("Drag Hint", true);
    ASSERT_NE(hint, nullptr);
    level.framesFor(1.0f);
    EXPECT_FALSE(hint->activeSelf()) << "not before the tap";

    level.play(true, true);
    level.frame();
    ASSERT_TRUE(hint->activeSelf());
    RectTransform& finger = *hint->transform().findChild("Finger")->object().getComponent<RectTransform>();
    const float low = finger.anchoredPosition().y;
    float high = low;
    // The highest point over 60 frames is kept, because the finger's position on one chosen frame
    // might be low again.
    for (int i = 0; i < 60; ++i) {
        level.frame();
        high = std::max(high, finger.anchoredPosition().y);
    }
    EXPECT_GT(high - low, 100.0f) << "the finger drags up the screen";

    // A press alone is no drag; moving the finger is.
    level.press(Vec2(540.0f, 500.0f));
    level.frame();
    EXPECT_TRUE(hint->activeSelf());
    // The pointer goes from y 500 to 560 while held, and this movement is what hides the hint.
    level.drag(Vec2(540.0f, 560.0f));
    level.frame();
    EXPECT_FALSE(hint->activeSelf());
    level.release();
    level.framesFor(2.0f);
    EXPECT_FALSE(hint->activeSelf()) << "gone for the rest of the level";

    ShippedLevel other(kPhone, "Level2");
    other.play(true, true);
    other.framesFor(0.5f);
    EXPECT_FALSE(other.session.engine().scene()->find("Drag Hint", true)->activeSelf());
}

TEST(LevelTextsTest, TheFailCardSaysHowTheLevelWasLost) {
    struct Case {
        const char* how;
        const char* level;
        // A plain function pointer, so the lambdas can capture nothing and reach the game only
        // through the level they are given.
        void (*lose)(ShippedLevel&);
        const char* title;
    };
    const Case cases[] = {
        {"the cat caught the mouse", "Level1",
         [](ShippedLevel& level) {
             // The contact handler is called directly, so the cat need not travel to the mouse.
             level.session.engine().scene()->findObjectOfType<CatControl>()->onContactBegin(
                 test_support::touching(level.mouse->object()));
         },
         "Caught!"},
        {"a platform threw the figure", "Throw Yard",
         [](ShippedLevel& level) { level.frame([](Input& input) { input.pressKey("O"); }); }, "Thrown!"},
        {"the cat caught the pet hamster", "Level2",
         [](ShippedLevel& level) {
             Scene& scene = *level.session.engine().scene();
             // Here the pet hamster's handler receives the cat, the other way round from the first
             // case.
             scene.findObjectOfType<HamsterControl>()->onContactBegin(
                 test_support::touching(scene.findObjectOfType<CatControl>()->object()));
         },
         "Poor hamster!"},
    };
    std::set<std::string> subtitles;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ShippedLevel level(kPhone, c.level);
        level.play(true, true);
        level.globals().startActive = true;
        level.framesFor(0.5f);
        c.lose(level);
        // The result panels come two seconds after the notification, so 2.2 seconds is just enough
        // for the card to be up.
        level.framesFor(2.2f);
        // Without the second argument find passes over inactive objects, so a result means that
        // the panel is shown.
        ASSERT_TRUE(level.session.engine().scene()->find("Fail Panel")) << "the card is up";
        EXPECT_EQ(labelOf(level, "Card", "Title"), c.title);
        subtitles.insert(labelOf(level, "Card", "Subtitle"));
    }
    EXPECT_EQ(subtitles.size(), 3u) << "each way of losing has words of its own";
}

}  // namespace
}  // namespace scurry::game
