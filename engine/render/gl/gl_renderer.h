#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace scurry {

/// Draws frames with OpenGL 3.3 core (GLSL 330, kept close to ES 300): a shadow pass from the light,
/// then the opaque batches, then the blended ones, each batch one instanced call. Needs a current
/// context; made by the window after it has one.
class GlCanvasPass;
class GlStreamBuffer;

class GlRenderer final : public Renderer {
public:
    /// Compiles the shaders and makes the shadow map. On failure `error()` says why and nothing draws.
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool ready() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    /// Draws `frame` into the current framebuffer of `width` × `height` pixels.
    void draw(const RenderFrame& frame, int width, int height) override;
    /// Draws a canvas over the frame drawn last; its calls count with the frame's.
    void drawCanvas(const CanvasDrawList& list, int width, int height) override;
    /// Ends a frame, its canvases drawn. With `waitForEachFrame` it returns once the driver has drawn
    /// it: a run without a swap chain has nothing else to hold it back, and a software driver then keeps
    /// queueing frames and gathering the memory they hold.
    void endFrame() override;
    void waitForEachFrame(bool wait) { waitForEachFrame_ = wait; }
    /// The calls the last draw made.
    int drawCalls() const override { return drawCalls_; }
    /// GL objects made and buffer storage made or grown since this renderer was made, its canvas's
    /// included. A scene that goes on as it is makes none: buffers keep their storage from frame to frame.
    long allocations() const;
    /// The framebuffer's pixels, RGBA, top row first.
    std::vector<std::uint8_t> readPixels(int width, int height) const;
    /// `rows` rows of a `width` x `height` framebuffer from `top` rows below its top, into `out`
    /// (`width` * `rows` * 4 bytes), RGBA, top row first.
    void readRows(int top, int rows, int width, int height, std::uint8_t* out) const;

private:
    struct GpuMesh;
    GpuMesh& upload(const Mesh& mesh);
    /// Puts every instance of the frame, pass after pass, into the one instance buffer.
    void uploadInstances(const RenderFrame& frame);
    void drawBatch(const DrawBatch& batch);
    void shadowPass(const RenderFrame& frame);
    void forgetUnusedMeshes();

    std::string error_;
    std::unique_ptr<GlCanvasPass> canvas_;
    unsigned litProgram_ = 0;
    unsigned shadowProgram_ = 0;
    unsigned shadowFramebuffer_ = 0;
    unsigned shadowTexture_ = 0;
    std::unique_ptr<GlStreamBuffer> instances_;
    // The first instance of the next batch drawn, in the frame's instance buffer.
    std::size_t nextInstance_ = 0;
    long allocations_ = 0;
    std::map<std::uint64_t, std::unique_ptr<GpuMesh>> meshes_;
    // Kept between frames: meshes rebuilt every frame then cost no allocation here.
    std::vector<float> instanceData_;
    std::vector<float> uploadData_;
    long frame_ = 0;
    bool waitForEachFrame_ = false;
    int drawCalls_ = 0;
};

}  // namespace scurry
