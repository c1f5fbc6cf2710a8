#pragma once

// The level scene in a real SDL window: SDL's off-screen driver stands in for a display, events go
// through SDL's queue and the window's input, and every frame is drawn by OpenGL.

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/input/sdl/sdl_input.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/render_system.h"
#include "engine/window/sdl/window.h"
#include "session/game_session.h"
#include "tests/support/temp_folder.h"

namespace scurry::test_support {

class WindowGame {
public:
    /// Opens the window and starts the level scene; `error` says why when `ready()` is false.
    WindowGame(int width, int height) : width_(width), height_(height) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window_ = Window::open(WindowOptions{width, height, false, true}, error);
        if (!window_) {
            return;
        }
        renderer_ = std::make_unique<GlRenderer>();
        if (!renderer_->ready()) {
            error = renderer_->error();
            return;
        }
        input_ = std::make_unique<SdlInput>(window_->sdl());
        session.inputSystem().setSource(input_.get());
        drawing_ = std::make_unique<RenderSystem>(session.engine(), renderer_.get());
        drawing_->addCanvasSource(session.canvas());
        drawing_->setViewport(width, height);
        if (!session.start("Game")) {
            error = "the level scene was refused";
        }
    }

    bool ready() const { return error.empty(); }
    SDL_Window* sdl() const { return window_->sdl(); }
    const GlRenderer& renderer() const { return *renderer_; }
    RenderSystem& drawing() { return *drawing_; }
    int width() const { return width_; }
    int height() const { return height_; }

    std::string error;
    TempFolder data;
    GameSession session{SessionOptions{SCURRY_SOURCE_DIR "/assets", data.path(), 1, false, {}}};

private:
    int width_;
    int height_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<RenderSystem> drawing_;
};

}  // namespace scurry::test_support
