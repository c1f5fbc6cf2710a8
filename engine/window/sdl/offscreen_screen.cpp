#include "engine/window/sdl/offscreen_screen.h"

#include <algorithm>
#include <cstdlib>

#include "engine/render/png/png_writer.h"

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
    screen->window_->drawableSize(screen->width_, screen->height_);
    screen->system_ = std::make_unique<RenderSystem>(engine, screen->renderer_.get());
    screen->system_->setViewport(screen->width_, screen->height_);
    return screen;
}

bool OffscreenScreen::save(const std::string& file, std::string& error) const {
    auto png = PngWriter::create(file, width_, height_, error);
    if (!png) {
        return false;
    }
    // A band of rows at a time: the save holds a sliver of the screen, not a copy of it.
    constexpr int kBandRows = 32;
    const auto rowBytes = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> band(rowBytes * kBandRows);
    for (int top = 0; top < height_; top += kBandRows) {
        const int rows = std::min(kBandRows, height_ - top);
        renderer_->readRows(top, rows, width_, height_, band.data());
        for (int row = 0; row < rows; ++row) {
            png->writeRow(band.data() + rowBytes * static_cast<std::size_t>(row));
        }
    }
    return png->finish(error);
}

}  // namespace scurry
