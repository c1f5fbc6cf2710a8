// F3 in a real SDL window: the key event goes through SDL's queue and the window's input, and the next
// frame draws the statistics overlay. SDL's off-screen driver stands in for a display.

#include <gtest/gtest.h>

#include <SDL.h>

#include "tests/app/window/window_game.h"
#include "tests/support/pixels.h"

namespace scurry {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

int redAtBottomLeft(const GlRenderer& renderer) {
    return test_support::pixelFromTop(renderer.readPixels(kWidth, kHeight), kWidth, 12, kHeight - 14).r;
}

TEST(WindowOverlayTest, PressingF3InTheWindowShowsTheOverlayAndPressingItAgainHidesIt) {
    test_support::WindowGame game(kWidth, kHeight);
    ASSERT_TRUE(game.ready()) << game.error;
    GameSession& session = game.session;
    const GlRenderer& renderer = game.renderer();
    RenderSystem& drawing = game.drawing();

    auto frameAfterKey = [&](bool pressF3) {
        if (pressF3) {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_F3;
            key.key.keysym.scancode = SDL_SCANCODE_F3;
            key.key.windowID = SDL_GetWindowID(game.sdl());
            ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
        }
        session.engine().frame(1.0f / 60.0f);
        session.canvas().frameStats().recordFrame(1.0f / 60.0f, drawing.lastDrawCalls());
    };
    frameAfterKey(false);
    const int plain = redAtBottomLeft(renderer);
    frameAfterKey(true);
    frameAfterKey(false);  // drawn with the figures of the frames so far
    EXPECT_TRUE(session.canvas().frameStats().visible());
    EXPECT_LT(redAtBottomLeft(renderer), plain - 20) << "the overlay's dark panel";
    frameAfterKey(true);
    EXPECT_FALSE(session.canvas().frameStats().visible());
    EXPECT_NEAR(redAtBottomLeft(renderer), plain, 8);
}

}  // namespace
}  // namespace scurry
