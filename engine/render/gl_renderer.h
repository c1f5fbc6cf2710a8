#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/canvas_draw_list.h"
#include "engine/render/render_frame.h"

namespace scurry {

/// Draws frames with OpenGL 3.3 core (GLSL 330, kept close to ES 300): a shadow pass from the light,
/// then the opaque batches, then the blended ones, each batch one instanced call. Needs a current
/// context; made by the window after it has one.
class GlCanvasPass;

class GlRenderer {
public:
    /// Compiles the shaders and makes the shadow map. On failure `error()` says why and nothing draws.
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool ready() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    /// Draws `frame` into the current framebuffer of `width` × `height` pixels.
    void draw(const RenderFrame& frame, int width, int height);
    /// Draws a canvas over the frame drawn last; its calls count with the frame's.
    void drawCanvas(const CanvasDrawList& list, int width, int height);
    /// The calls the last draw made.
    int drawCalls() const { return drawCalls_; }
    /// The framebuffer's pixels, RGBA, top row first.
    std::vector<std::uint8_t> readPixels(int width, int height) const;

private:
    struct GpuMesh;
    GpuMesh& upload(const Mesh& mesh);
    void drawBatch(const DrawBatch& batch);
    void shadowPass(const RenderFrame& frame);
    void forgetUnusedMeshes();

    std::string error_;
    std::unique_ptr<GlCanvasPass> canvas_;
    unsigned litProgram_ = 0;
    unsigned shadowProgram_ = 0;
    unsigned shadowFramebuffer_ = 0;
    unsigned shadowTexture_ = 0;
    unsigned instanceBuffer_ = 0;
    std::map<std::uint64_t, std::unique_ptr<GpuMesh>> meshes_;
    // Kept between frames: meshes rebuilt every frame then cost no allocation here.
    std::vector<float> instanceData_;
    std::vector<float> uploadData_;
    long frame_ = 0;
    int drawCalls_ = 0;
};

}  // namespace scurry
