#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/render/canvas_draw_list.h"
#include "engine/render/render_frame.h"

namespace scurry {

class Renderer;

/// Draws the current scene at the end of each frame: gathers it into a RenderFrame, then hands that to
/// the renderer. Without one (headless) nothing is built or drawn. A service while it lives, so that
/// what only serves the picture can tell whether anything is drawn.
class RenderSystem final : public EngineSystem {
public:
    /// Joins the engine's frame loop; leaves it when destroyed.
    RenderSystem(Engine& engine, Renderer* renderer);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// The size in pixels of what is drawn into.
    void setViewport(int width, int height);
    /// Drawn over the 3D view, in the order added (the scene's canvases, then overlays).
    void addCanvasSource(CanvasSource& source) { canvasSources_.push_back(&source); }
    /// Draw calls of the last frame drawn.
    int lastDrawCalls() const { return lastDrawCalls_; }

    void render() override;

private:
    Engine& engine_;
    Renderer* renderer_;
    RenderFrameBuilder builder_;
    int width_ = 540;
    int height_ = 960;
    int lastDrawCalls_ = 0;
    std::vector<CanvasSource*> canvasSources_;
};

}  // namespace scurry
