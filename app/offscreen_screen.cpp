/*
 * Sets up a hidden window, a renderer and a render system, in that order, and writes the drawn
 * frame to a PNG. The SDL driver is chosen before the window opens, and one already set in the
 * environment is kept.
 */
#include "app/offscreen_screen.h"

#include <cstdlib>

#include <stb/stb_image_write.h>

namespace scurry {

std::unique_ptr<OffscreenScreen> OffscreenScreen::open(Engine& engine, int width, int height,
                                                       std::string& error) {
    // A machine with a display would still open a real window otherwise.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<OffscreenScreen> screen(new OffscreenScreen());
    screen->window_ = Window::open(WindowOptions{width, height, false, true}, error);
    if (!screen->window_) {
        return nullptr;
    }
    screen->renderer_ = std::make_unique<GlRenderer>();
    if (!screen->renderer_->ready()) {
        error = screen->renderer_->error();
        return nullptr;
    }
    screen->renderer_->waitForEachFrame(true);
    // The size actually obtained, which may differ from the one asked for, serves the viewport,
    // the pixels and the PNG alike.
    screen->window_->drawableSize(screen->width_, screen->height_);
    screen->system_ = std::make_unique<RenderSystem>(engine, screen->renderer_.get());
    screen->system_->setViewport(screen->width_, screen->height_);
    return screen;
}

bool OffscreenScreen::save(const std::string& file, std::string& error) const {
    const auto image = pixels();
    // Four bytes a pixel, rows without padding.
    if (!stbi_write_png(file.c_str(), width_, height_, 4, image.data(), width_ * 4)) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace scurry
