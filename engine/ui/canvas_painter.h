#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/canvas_draw_list.h"

namespace scurry {

class FontFace;
class FontLibrary;
class Log;

/// The textures images draw with: built-in shape masks, and pictures read from assets/ui/NAME.png on
/// first use (a missing or unreadable one is reported once and drawn as nothing).
class SpriteLibrary {
public:
    SpriteLibrary(std::filesystem::path folder, Log& log);
    ~SpriteLibrary();

    /// One texture for every plain shape, so neighbouring shapes share a draw call: a disc with a
    /// soft edge in the left half (circles, and the corners of rounded rectangles), a ring with a hole
    /// of 70 % of its diameter in the right half. Solid colour is the disc's centre.
    const CanvasTexture& shapes() const { return shapes_; }
    static constexpr Vec2 kDiscMin{0.0f, 0.0f};
    static constexpr Vec2 kDiscMax{0.5f, 1.0f};
    static constexpr Vec2 kRingMin{0.5f, 0.0f};
    static constexpr Vec2 kRingMax{1.0f, 1.0f};
    static constexpr Vec2 kSolid{0.25f, 0.5f};
    /// The named picture, or nullptr.
    const CanvasTexture* picture(const std::string& name);

private:
    std::filesystem::path folder_;
    Log& log_;
    CanvasTexture shapes_;
    std::map<std::string, std::unique_ptr<CanvasTexture>, std::less<>> pictures_;
};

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
