// A finger on a real SDL window: touch events go through SDL's queue and the window's input, tap the
// start button, and steer the mouse with the stick. SDL's off-screen driver stands in for a display.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/physics/rigidbody.h"
#include "engine/ui/rect_transform.h"
#include "game/game_flow/globals.h"
#include "game/player/player_controller.h"
#include "tests/app/window/window_game.h"
#include "tests/support/pixels.h"

namespace scurry {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

/// A touch at a screen pixel (origin bottom-left), in SDL's terms: 0 to 1 from the top-left corner.
void pushTouch(Uint32 type, Vec2 pixel) {
    SDL_Event touch{};
    touch.type = type;
    touch.tfinger.touchId = 7;
    touch.tfinger.fingerId = 1;
    touch.tfinger.x = pixel.x / static_cast<float>(kWidth);
    touch.tfinger.y = 1.0f - pixel.y / static_cast<float>(kHeight);
    touch.tfinger.pressure = 1.0f;
    ASSERT_EQ(SDL_PushEvent(&touch), 1) << SDL_GetError();
}

/// The drawn colour at a screen pixel (origin bottom-left).
test_support::Rgb colourAt(const GlRenderer& renderer, Vec2 pixel) {
    return test_support::pixelFromBottom(renderer.readPixels(kWidth, kHeight), kWidth, kHeight,
                                         static_cast<int>(pixel.x), static_cast<int>(pixel.y));
}

TEST(WindowSteeringTest, AFingerTapsStartAndSteersTheMouseUpTheScreen) {
    test_support::WindowGame window(kWidth, kHeight);
    ASSERT_TRUE(window.ready()) << window.error;
    GameSession& session = window.session;
    const GlRenderer& renderer = window.renderer();
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            session.engine().frame(1.0f / 60.0f);
        }
    };

    frames(90);  // the start panel slides in and shows the button
    Scene& scene = *session.engine().scene();
    SceneObject* button = scene.find("Start Button");
    ASSERT_NE(button, nullptr) << "the start button is shown by now";
    const Vec2 centre = button->getComponent<RectTransform>()->screenCenter();
    SceneObject* badge = scene.find("Play Badge");
    ASSERT_NE(badge, nullptr);
    const test_support::Rgb green = colourAt(renderer, badge->getComponent<RectTransform>()->screenCenter());
    EXPECT_GT(green.g, green.r + 60) << "the green PLAY badge is drawn";
    EXPECT_GT(green.g, green.b + 60);
    pushTouch(SDL_FINGERDOWN, centre);
    frames(1);
    pushTouch(SDL_FINGERUP, centre);
    frames(1);
    ASSERT_TRUE(session.globals().isGameActive) << "the tap started play";

    auto* mouse = scene.findObjectOfType<game::PlayerController>();
    ASSERT_NE(mouse, nullptr);
    const Vec3 before = mouse->transform().position();
    const Vec2 down(70.0f, 200.0f);  // away from where the stick waits
    const test_support::Rgb floor = colourAt(renderer, down);
    pushTouch(SDL_FINGERDOWN, down);
    frames(1);
    const test_support::Rgb fadingIn = colourAt(renderer, down);
    frames(9);  // the stick fades in over 0.15 s; held still, the mouse does not move
    const test_support::Rgb knob = colourAt(renderer, down);
    EXPECT_GT(knob.b, fadingIn.b + 40) << "the knob is faint in the frame the finger goes down";
    EXPECT_GT(knob.b, floor.b + 80) << "the stick's white knob is drawn where the finger went down";
    for (int i = 1; i <= 6; ++i) {
        pushTouch(SDL_FINGERMOTION, down + Vec2(0.0f, 5.0f * static_cast<float>(i)));
        frames(1);
    }
    frames(54);
    const Vec3 after = mouse->transform().position();
    EXPECT_GT(after.z - before.z, 1.0f) << "a second with the stick up the screen";
    EXPECT_NEAR(after.x, before.x, 0.1f);
    pushTouch(SDL_FINGERUP, down + Vec2(0.0f, 30.0f));
    frames(1);
    EXPECT_EQ(mouse->playerRigidbody()->velocity(), Vec3(0.0f)) << "stops dead when the finger lifts";
}

}  // namespace
}  // namespace scurry
