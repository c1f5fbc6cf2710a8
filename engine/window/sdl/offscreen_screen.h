#pragma once

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/render_system.h"
#include "engine/window/sdl/window.h"

namespace scurry {

/// A hidden window that the engine draws each frame into, for screenshots: SDL's off-screen driver
/// renders through EGL with no display at all.
class OffscreenScreen {
public:
    /// Nothing, with `error` saying why, when there is no way to draw.
    static std::unique_ptr<OffscreenScreen> open(Engine& engine, int width, int height, std::string& error);

    /// Draws `source` over each frame from now on.
    void addCanvasSource(CanvasSource& source) { system_->addCanvasSource(source); }
    /// Draw calls of the last frame.
    int drawCalls() const { return system_->lastDrawCalls(); }
    const GlRenderer& renderer() const { return *renderer_; }
    /// The last frame drawn, RGBA, top row first.
    std::vector<std::uint8_t> pixels() const { return renderer_->readPixels(width_, height_); }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Writes the last frame drawn as a PNG.
    bool save(const std::string& file, std::string& error) const;

private:
    OffscreenScreen() = default;

    // In this order, so that they go in the reverse one: the engine stops drawing first.
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<RenderSystem> system_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace scurry
