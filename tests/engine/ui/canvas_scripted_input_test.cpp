// Scripted pointer events that name a canvas element: where they land, and what a script author sees
// when the element is not there.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/canvas_scripted_input.h"
#include "engine/ui/image.h"
#include "tests/support/canvas_fixture.h"
#include "tests/support/log_lines.h"

namespace scurry {
namespace {

using test_support::CanvasFixture;
using test_support::PointerListener;
using test_support::RectLayout;

class CanvasScriptedInputTest : public testing::Test {
protected:
    /// Half the reference resolution: canvas units are half a pixel.
    CanvasScriptedInputTest() : ui(Vec2(540.0f, 960.0f)) {}

    /// From the next frame on, `text` is played in place of the fixture's finger.
    void play(const char* text) {
        std::string error;
        auto parsed = ScriptedInput::parse(text, "input.json", error);
        ASSERT_TRUE(parsed) << error;
        script.emplace(ui.engine, std::move(*parsed));
        ui.inputSystem.setSource(&*script);
    }

    void runUntilPlayed() {
        for (int frame = 0; frame < 60 && !script->finished(); ++frame) {
            ui.frame();
        }
        ASSERT_TRUE(script->finished());
    }

    int warnings(const std::string& text) {
        return test_support::countExactLines(ui.engine.log(), LogLevel::Warning, text);
    }

    std::optional<CanvasScriptedInput> script;  // outlives the input system that polls it
    CanvasFixture ui;
};

// Bottom-right corner, pivot there too: 200 × 100 units at 40 in and 80 up are 420..520 × 40..90 px,
// so the centre (470, 65) is not the element's position (its pivot, 520, 40).
constexpr RectLayout kCorner{{1, 0}, {1, 0}, {1, 0}, {-40, 80}, {200, 100}};
constexpr RectLayout kMiddle{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}};

TEST_F(CanvasScriptedInputTest, ATapOnAnElementLandsOnItsCentreAndClicksIt) {
    // Objects of the same name that come first but are not active canvas elements.
    ui.scene.createObject("Play");
    PointerListener& hidden = ui.listeningImage("Play", kMiddle);
    hidden.object().setActive(false);
    RectTransform& panel = ui.element("Panel", kMiddle);
    panel.object().setActive(false);
    PointerListener& inHiddenPanel = ui.listeningImage("Play", kMiddle, &panel.transform());
    PointerListener& target = ui.listeningImage("Play", kCorner);
    ui.frame();

    play(R"([{"t": 0, "pointer": "tap", "element": "Play"}])");
    runUntilPlayed();

    EXPECT_EQ(ui.input.pointerPosition(), Vec2(470, 65));
    EXPECT_EQ(ui.input.pointerPosition(), target.getComponent<RectTransform>()->screenCenter());
    EXPECT_EQ(target.heard, (std::vector<std::string>{"down 470,65", "up 470,65", "click"}));
    EXPECT_TRUE(hidden.heard.empty() && inHiddenPanel.heard.empty());
    EXPECT_TRUE(ui.engine.log().lines().empty());
}

TEST_F(CanvasScriptedInputTest,
       AnElementIsLookedUpWhenItsEventIsAppliedAndAMissingOneIsSkippedWithOneWarning) {
    PointerListener& later = ui.listeningImage("Later", kMiddle);
    later.object().setActive(false);
    play(R"([
        {"t": 0, "pointer": "tap", "element": "Later"},
        {"t": 0, "pointer": "down", "element": "Nobody"},
        {"t": 0.1, "pointer": "tap", "element": "Later"}
    ])");
    ui.frame();
    EXPECT_FALSE(ui.input.pointerDown() || ui.input.pointerUp() || ui.input.pointerHeld());
    EXPECT_EQ(ui.input.pointerPosition(), Vec2(0.0f)) << "a skipped event does not move the pointer";

    // Shown and moved by the game before its second tap: the tap finds it where it is now.
    later.object().setActive(true);
    later.getComponent<RectTransform>()->setAnchoredPosition(Vec2(-100, 200));
    runUntilPlayed();
    for (int frame = 0; frame < 10; ++frame) {
        ui.frame();
    }
    EXPECT_EQ(later.heard, (std::vector<std::string>{"down 220,580", "up 220,580", "click"}));
    EXPECT_EQ(warnings("input.json: event 0: no active canvas element \"Later\""), 1);
    EXPECT_EQ(warnings("input.json: event 1: no active canvas element \"Nobody\""), 1);
    EXPECT_EQ(ui.engine.log().lines().size(), 2u);
}

}  // namespace
}  // namespace scurry
