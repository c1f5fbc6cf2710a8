// The floating stick as the finger moves it: where the base goes, what it hands the mouse, the knob.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/support/canvas_fixture.h"
#include "tests/support/shipped_level.h"
#include "tests/support/vector_near.h"

namespace scurry::game {
namespace {

using test_support::near;

class FloatingJoystickTest : public ::testing::Test, public ShippedLevel {
protected:
    void SetUp() override {
        ASSERT_NE(stick, nullptr);
        ASSERT_NE(stick->control.get(), nullptr) << "the level's stick finds the level's mouse";
        // A reach of 100 px: the base is 200 canvas units wide on a screen of one unit per pixel.
        stick->Background->setSize(Vec2(200.0f));
    }
    Vec2 knob() const { return stick->Handle->anchoredPosition(); }
    Vec2 baseOnScreen() const { return Vec2(stick->Background->transform().position()); }
};

TEST_F(FloatingJoystickTest, TheFirstTouchIsMeasuredFromTheScreenCorner) {
    EXPECT_TRUE(near(stick->direction, Vec2(0.0f, 1.0f))) << "before any touch";
    press(Vec2(600.0f, 800.0f));
    EXPECT_TRUE(near(stick->direction, Vec2(0.6f, 0.8f))) << "towards the touch, from (0, 0)";
    EXPECT_TRUE(near(stick->speed, Vec2(0.0f))) << "too far from the old base to deflect";
    EXPECT_TRUE(near(baseOnScreen(), Vec2(600.0f, 800.0f))) << "the base jumps to the finger";
    EXPECT_TRUE(near(knob(), Vec2(0.0f))) << "the knob starts centred";
    release();

    // The next touch is measured from the last one: 60 px right of it is within the reach.
    press(Vec2(660.0f, 800.0f));
    EXPECT_TRUE(near(stick->speed, Vec2(0.6f, 0.0f))) << "measured from the previous base";
    EXPECT_TRUE(near(baseOnScreen(), Vec2(660.0f, 800.0f)));
}

TEST_F(FloatingJoystickTest, BeyondTheReachOnlyTheDirectionFollows) {
    press(Vec2(500.0f, 600.0f));
    drag(Vec2(550.0f, 600.0f));
    EXPECT_TRUE(near(stick->speed, Vec2(0.5f, 0.0f))) << "50 px of a 100 px reach";
    EXPECT_TRUE(near(stick->direction, Vec2(0.5f, 0.0f)));
    // The knob: direction × sensivity × base width / 20 × HandleLimit.
    EXPECT_TRUE(near(knob(), Vec2(0.5f, 0.0f) * stick->sensivity * 200.0f / 20.0f * stick->HandleLimit))
        << "knob";
    // The shipped stick: 0.5 × sensivity 7 × 200 / 20 × HandleLimit 1 = 35 px to the right.
    ASSERT_EQ(stick->sensivity, 7.0f);
    ASSERT_EQ(stick->HandleLimit, 1.0f);
    EXPECT_TRUE(near(knob(), Vec2(35.0f, 0.0f))) << "knob";

    for (float x = 560.0f; x <= 650.0f; x += 10.0f) {
        drag(Vec2(x, 600.0f));
    }
    EXPECT_TRUE(near(stick->speed, Vec2(1.0f, 0.0f))) << "the last deflection within the reach (100 px)";
    drag(Vec2(500.0f, 750.0f));
    EXPECT_TRUE(near(stick->speed, Vec2(1.0f, 0.0f))) << "kept beyond the reach";
    EXPECT_TRUE(near(stick->direction, Vec2(0.0f, 1.0f))) << "a unit direction towards the finger";

    release();
    EXPECT_TRUE(near(stick->speed, Vec2(0.0f))) << "let go";
    EXPECT_TRUE(near(stick->direction, Vec2(0.0f, 1.0f))) << "the direction stays";
    EXPECT_TRUE(near(knob(), Vec2(0.0f))) << "the knob is centred";
    EXPECT_TRUE(near(baseOnScreen(), Vec2(500.0f, 600.0f))) << "the base stays where it was";
}

TEST_F(FloatingJoystickTest, TheAxisFilterDropsTheOtherAxis) {
    struct Case {
        JoyStickDirection axes;
        Vec2 expected;
    };
    const Case cases[] = {
        {JoyStickDirection::Horizontal, {0.3f, 0.0f}},
        {JoyStickDirection::Vertical, {0.0f, 0.4f}},
        {JoyStickDirection::Both, {0.3f, 0.4f}},
    };
    for (const Case& c : cases) {
        stick->JoystickDirection = c.axes;
        press(Vec2(400.0f, 500.0f));
        drag(Vec2(430.0f, 540.0f));
        EXPECT_TRUE(near(stick->speed, c.expected)) << "speed";
        EXPECT_TRUE(near(stick->direction, c.expected)) << "direction";
        EXPECT_TRUE(near(knob(), c.expected * stick->sensivity * 10.0f * stick->HandleLimit)) << "knob";
        release();
    }
}

TEST_F(FloatingJoystickTest, TheBaseAndTheKnobShowOnlyWhileTheFingerIsDown) {
    // Every image of the base, its ring and the knob, with the alpha the stick template gives it.
    const std::vector<std::pair<Image*, float>> looks = {
        {stick->Background->getComponent<Image>(), 0.22f},
        {stick->Background->object().getComponentsInChildren<Image>()[1], 0.7f},
        {stick->Handle->getComponent<Image>(), 0.9f},
    };
    const auto alphas = [&looks](float share, const char* when) {
        for (const auto& [image, alpha] : looks) {
            ASSERT_NE(image, nullptr);
            EXPECT_NEAR(image->color.a, alpha * share, 1e-5f) << when << ", " << image->object().name();
        }
    };
    ASSERT_EQ(stick->fadeTime, 0.15f);
    alphas(0.0f, "before any touch");
    // Two rounds, so a fade that worked on the alpha it had already faded would show.
    for (int round = 0; round < 2; ++round) {
        press(Vec2(500.0f, 600.0f));
        alphas(kFrame / 0.15f, "a frame after the finger went down");
        framesFor(0.2f);
        alphas(1.0f, "held");
        release();
        alphas(1.0f - kFrame / 0.15f, "a frame after the finger lifted");
        framesFor(0.2f);
        alphas(0.0f, "lifted");
    }
    stick->fadeTime = 0.0f;
    press(Vec2(500.0f, 600.0f));
    alphas(1.0f, "no fade time: at once");
    release();
    alphas(0.0f, "no fade time: gone at once");
}

TEST(FloatingJoystickWithoutMouse, AStickMadeBeforeAnyMouseSteersNothingLater) {
    Globals globals;
    test_support::CanvasFixture ui;
    ui.engine.services().provide(globals);
    SceneObject& pad =
        ui.element("Joystick", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {0.0f, 0.0f}}).object();
    pad.addComponent<Image>();
    auto& stick = pad.addComponent<FloatingJoystick>();
    stick.Background = &ui.element("Base", {});
    stick.Handle = &ui.element("Knob", {}, &stick.Background->transform());
    auto& late = ui.scene.createObject("Hamster").addComponent<PlayerController>();
    late.stickDirection = Vec3(0.0f, 0.0f, 7.0f);
    globals.playerControlActive = true;

    // A frame to show the stick first: the pointer reaches only what a frame has ended with.
    ui.frame();
    ui.frame([](Input& input) { input.pressPointer(Vec2(500.0f, 500.0f)); });
    ui.frame([](Input& input) { input.movePointer(Vec2(530.0f, 500.0f)); });
    EXPECT_EQ(stick.control.get(), nullptr);
    EXPECT_TRUE(near(stick.speed, Vec2(0.6f, 0.0f))) << "the knob still follows the finger";
    EXPECT_EQ(late.stickDirection, Vec3(0.0f, 0.0f, 7.0f)) << "the mouse made later is not steered";
}

}  // namespace
}  // namespace scurry::game
