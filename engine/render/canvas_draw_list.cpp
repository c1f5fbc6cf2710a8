/*
 * Collects a canvas's quads as vertices, indices and texture batches, in the order they are added,
 * and hands out process-wide texture ids that start at 1.
 */
#include "engine/render/canvas_draw_list.h"

#include <atomic>

namespace scurry {

std::uint64_t CanvasTexture::newId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

void CanvasDrawList::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void CanvasDrawList::addQuad(const Vec2 corners[4], Vec2 uv0, Vec2 uv1, Vec4 color,
                             const CanvasTexture* texture) {
    // Only the last batch can grow, because joining an earlier one would change the drawing order.
    // Textures A, A, B, A give three batches, starting at indices 0, 12 and 18.
    if (batches_.empty() || batches_.back().texture != texture) {
        batches_.push_back(CanvasBatch{texture, static_cast<std::uint32_t>(indices_.size()), 0});
    }
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back(CanvasVertex{corners[0], uv0, color});
    vertices_.push_back(CanvasVertex{corners[1], Vec2(uv1.x, uv0.y), color});
    vertices_.push_back(CanvasVertex{corners[2], uv1, color});
    vertices_.push_back(CanvasVertex{corners[3], Vec2(uv0.x, uv1.y), color});
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    batches_.back().indexCount += 6;
}

}  // namespace scurry
