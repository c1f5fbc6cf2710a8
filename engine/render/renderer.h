#pragma once

#include "engine/render/canvas_draw_list.h"
#include "engine/render/render_frame.h"

namespace scurry {

/// What draws the gathered frames: the OpenGL renderer (render/gl) in a window or off-screen. The
/// render system calls, each frame: `draw` once, `drawCanvas` for each canvas in order, then `endFrame`.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Draws `frame` into a framebuffer of `width` × `height` pixels.
    virtual void draw(const RenderFrame& frame, int width, int height) = 0;
    /// Draws a canvas over the frame drawn last; its calls count with the frame's.
    virtual void drawCanvas(const CanvasDrawList& list, int width, int height) = 0;
    /// Ends a frame, its canvases drawn.
    virtual void endFrame() = 0;
    /// The calls the last frame made.
    virtual int drawCalls() const = 0;
};

}  // namespace scurry
