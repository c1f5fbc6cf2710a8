#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/render/canvas_draw_list.h"
#include "engine/ui/sprite_library.h"

namespace scurry {

class FontFace;
class FontLibrary;

/// What graphics paint with: the frame's draw list, the fonts and the sprites.
class CanvasPainter {
public:
    CanvasPainter(CanvasDrawList& list, FontLibrary& fonts, SpriteLibrary& sprites)
        : list_(list), fonts_(fonts), sprites_(sprites) {}

    /// A rectangle (min x, min y, max x, max y) in an element's own units, taken to the screen by the
    /// element's local-to-world matrix.
    void quad(const Mat4& toScreen, Vec4 rect, Vec2 uv0, Vec2 uv1, Vec4 color, const CanvasTexture* texture);

    /// A run of characters on one baseline, starting with the pen at `pen` (element units), each glyph
    /// scaled by `scale` from the font's atlas pixels. Returns where the pen ends.
    Vec2 glyphs(const Mat4& toScreen, const FontFace& face, std::u32string_view characters, Vec2 pen,
                float scale, Vec4 color);

    FontLibrary& fonts() { return fonts_; }
    SpriteLibrary& sprites() { return sprites_; }
    CanvasDrawList& list() { return list_; }

private:
    CanvasDrawList& list_;
    FontLibrary& fonts_;
    SpriteLibrary& sprites_;
};

}  // namespace scurry
