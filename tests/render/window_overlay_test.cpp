// F3 in a real SDL window: the key event goes through SDL's queue and the window's input, and the next
// frame draws the statistics overlay. SDL's off-screen driver stands in for a display.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "app/game_session.h"
#include "app/window.h"
#include "engine/input/sdl_input.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/render_system.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

int redAtTopLeft(const GlRenderer& renderer) {
    const auto pixels = renderer.readPixels(kWidth, kHeight);
    const std::size_t i = (static_cast<std::size_t>(14) * kWidth + 12) * 4;  // 14 rows from the top
    return pixels[i];
}

TEST(WindowOverlayTest, PressingF3InTheWindowShowsTheOverlayAndPressingItAgainHidesIt) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    auto window = Window::open(WindowOptions{kWidth, kHeight, false, true}, error);
    ASSERT_TRUE(window) << error;
    GlRenderer renderer;
    ASSERT_TRUE(renderer.ready()) << renderer.error();

    test_support::TempFolder data;
    GameSession session(SessionOptions{SCURRY_SOURCE_DIR "/assets", data.path(), 1, false});
    SdlInput input(window->sdl());
    session.inputSystem().setSource(&input);
    RenderSystem drawing(session.engine(), &renderer);
    drawing.addCanvasSource(session.canvas());
    drawing.setViewport(kWidth, kHeight);
    ASSERT_TRUE(session.start("Game"));

    auto frameAfterKey = [&](bool pressF3) {
        if (pressF3) {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_F3;
            key.key.keysym.scancode = SDL_SCANCODE_F3;
            key.key.windowID = SDL_GetWindowID(window->sdl());
            ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
        }
        session.engine().frame(1.0f / 60.0f);
        session.canvas().frameStats().recordFrame(1.0f / 60.0f, drawing.lastDrawCalls());
    };
    frameAfterKey(false);
    const int plain = redAtTopLeft(renderer);
    frameAfterKey(true);
    frameAfterKey(false);  // drawn with the figures of the frames so far
    EXPECT_TRUE(session.canvas().frameStats().visible());
    EXPECT_LT(redAtTopLeft(renderer), plain - 20) << "the overlay's dark panel";
    frameAfterKey(true);
    EXPECT_FALSE(session.canvas().frameStats().visible());
    EXPECT_NEAR(redAtTopLeft(renderer), plain, 8);
}

}  // namespace
}  // namespace scurry
