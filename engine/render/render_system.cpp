/*
 * Runs the drawing step of the engine's loop, from gathering the scene to ending the frame with
 * its canvases on top, and is registered with the engine by reference, so the engine must outlive
 * it.
 */
#include "engine/render/render_system.h"

#include "engine/render/renderer.h"

namespace scurry {

RenderSystem::RenderSystem(Engine& engine, Renderer* renderer) : engine_(engine), renderer_(renderer) {
    engine_.addSystem(*this, SystemOrder::render);
    engine_.services().provide<RenderSystem>(*this);
}

RenderSystem::~RenderSystem() {
    engine_.services().withdraw<RenderSystem>();
    engine_.removeSystem(*this);
}

void RenderSystem::setViewport(int width, int height) {
    // At least one pixel each way, so the aspect ratio in `render` never divides by zero.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void RenderSystem::render() {
    if (!renderer_ || !engine_.scene()) {
        return;
    }
    const RenderFrame& frame =
        builder_.build(*engine_.scene(), static_cast<float>(width_) / static_cast<float>(height_));
    renderer_->draw(frame, width_, height_);
    for (CanvasSource* source : canvasSources_) {
        renderer_->drawCanvas(source->buildCanvas(width_, height_), width_, height_);
    }
    renderer_->endFrame();
    lastDrawCalls_ = renderer_->drawCalls();
}

}  // namespace scurry
