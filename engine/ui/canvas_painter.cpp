/*
 * Turns rectangles and runs of characters in an element's own units into screen-space quads on the
 * frame's draw list; glyphs() steps the pen along and sends each visible character through quad().
 */
#include "engine/ui/canvas_painter.h"

#include "engine/ui/font.h"

namespace scurry {

void CanvasPainter::quad(const Mat4& toScreen, Vec4 rect, Vec2 uv0, Vec2 uv1, Vec4 color,
                         const CanvasTexture* texture) {
    const Vec2 corners[4] = {
        Vec2(toScreen * Vec4(rect.x, rect.y, 0.0f, 1.0f)),
        Vec2(toScreen * Vec4(rect.z, rect.y, 0.0f, 1.0f)),
        Vec2(toScreen * Vec4(rect.z, rect.w, 0.0f, 1.0f)),
        Vec2(toScreen * Vec4(rect.x, rect.w, 0.0f, 1.0f)),
    };
    list_.addQuad(corners, uv0, uv1, color, texture);
}

Vec2 CanvasPainter::glyphs(const Mat4& toScreen, const FontFace& face, std::u32string_view characters,
                           Vec2 pen, float scale, Vec4 color) {
    for (char32_t c : characters) {
        const FontFace::Glyph& g = face.glyph(c);
        // A glyph without width, such as a space, adds no quad but still moves the pen.
        if (g.max.x > g.min.x) {
            quad(toScreen, Vec4(pen + g.min * scale, pen + g.max * scale), g.uvMin, g.uvMax, color,
                 &face.atlas());
        }
        pen.x += g.advance * scale;
    }
    return pen;
}

}  // namespace scurry
