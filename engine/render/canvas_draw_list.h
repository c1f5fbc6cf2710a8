#pragma once

// What a canvas hands the renderer: flat triangles in screen pixels, each vertex with a texture
// coordinate and a colour, in batches that share a texture. Drawn after the 3D view, in order, blended,
// without depth.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace scurry {

/// Pixels for the canvas: coverage only (one byte, a font atlas or a shape mask) or RGBA. The renderer
/// uploads a texture again when its version changes.
struct CanvasTexture {
    enum class Format { Alpha, Rgba };
    std::uint64_t id = 0;
    std::uint64_t version = 0;
    int width = 0;
    int height = 0;
    Format format = Format::Rgba;
    std::vector<std::uint8_t> pixels;

    /// A process-wide id for a new texture.
    static std::uint64_t newId();
};

struct CanvasVertex {
    Vec2 position;  ///< unit: px, origin bottom-left
    Vec2 uv;
    Vec4 color;
};

struct CanvasBatch {
    /// nullptr: untextured (plain colour).
    const CanvasTexture* texture = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// Kept from frame to frame so that building it again costs no allocation.
class CanvasDrawList {
public:
    void clear();
    /// A quad with corners a, b, c, d (counter-clockwise from the bottom-left) and texture
    /// coordinates uv0 (bottom-left) to uv1 (top-right).
    void addQuad(const Vec2 corners[4], Vec2 uv0, Vec2 uv1, Vec4 color, const CanvasTexture* texture);

    const std::vector<CanvasVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<CanvasBatch>& batches() const { return batches_; }
    bool empty() const { return indices_.empty(); }

private:
    std::vector<CanvasVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<CanvasBatch> batches_;
};

/// Whatever draws over the 3D view (the scene's canvases, the frame-statistics overlay): asked once per
/// drawn frame, after the 3D view.
class CanvasSource {
public:
    virtual ~CanvasSource() = default;
    /// The list for a screen of `width` × `height` pixels; it stays valid until the next call.
    virtual const CanvasDrawList& buildCanvas(int width, int height) = 0;
};

}  // namespace scurry
