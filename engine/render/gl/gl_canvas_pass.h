#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/render/canvas_draw_list.h"

namespace scurry {

class GlStreamBuffer;

/// Draws a CanvasDrawList over what is in the framebuffer: one streamed vertex buffer, one call per
/// batch, blended, without depth. Textures are uploaded when their version changes and let go when a
/// few hundred frames have not used them.
class GlCanvasPass {
public:
    /// Needs a current context. On failure `error` is set.
    explicit GlCanvasPass(std::string& error);
    ~GlCanvasPass();
    GlCanvasPass(const GlCanvasPass&) = delete;
    GlCanvasPass& operator=(const GlCanvasPass&) = delete;

    /// Returns the draw calls made.
    int draw(const CanvasDrawList& list, int width, int height);
    /// GL objects made, texture uploads and buffer storage made or grown since this pass was made.
    long allocations() const { return allocations_; }

private:
    struct GpuTexture {
        unsigned name = 0;
        std::uint64_t version = 0;
        bool uploaded = false;
        long lastUsed = 0;
    };
    unsigned bind(const CanvasTexture* texture);

    unsigned program_ = 0;
    unsigned vao_ = 0;
    std::unique_ptr<GlStreamBuffer> vertices_;
    std::unique_ptr<GlStreamBuffer> indices_;
    unsigned white_ = 0;
    std::map<std::uint64_t, GpuTexture> textures_;
    long frame_ = 0;
    long allocations_ = 0;
};

}  // namespace scurry
