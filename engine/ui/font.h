#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/canvas_draw_list.h"

namespace scurry {

class Log;

/// One TrueType font baked into a coverage atlas (stb_truetype) at a size large enough for phone text:
/// printable ASCII and Latin-1. Glyph measures are in atlas pixels, y up from the baseline; scale them
/// by (wanted size / bakeSize()).
class FontFace {
public:
    struct Glyph {
        Vec2 min{0.0f};  ///< quad corner relative to the pen on the baseline
        Vec2 max{0.0f};
        Vec2 uvMin{0.0f};  ///< bottom-left
        Vec2 uvMax{0.0f};  ///< top-right
        float advance = 0.0f;
    };

    /// Nullptr with `error` set when the file cannot be read or is not a font.
    static std::unique_ptr<FontFace> load(const std::filesystem::path& file, std::string& error);

    /// The glyph for a character, or the one for '?' when the font lacks it.
    const Glyph& glyph(char32_t character) const;
    /// How far the pen moves over `characters`, in atlas pixels times `scale`.
    float advance(std::u32string_view characters, float scale) const;
    /// Line height (ascent minus descent) in atlas pixels: the size the atlas was baked at.
    float bakeSize() const { return bakeSize_; }
    /// Ascent above the baseline, in atlas pixels.
    float ascent() const { return ascent_; }
    const CanvasTexture& atlas() const { return atlas_; }

private:
    FontFace() = default;
    float bakeSize_ = 0.0f;
    float ascent_ = 0.0f;
    std::vector<Glyph> glyphs_;  ///< kFirst .. kLast
    CanvasTexture atlas_;
};

/// Finds and loads the game's font, DejaVu Sans, at run time: from the assets' fonts/ folder, then the
/// system's font folders. When there is none, one error line says where it looked and labels are not
/// drawn; nothing else changes.
class FontLibrary {
public:
    FontLibrary(std::vector<std::filesystem::path> searchFolders, Log& log)
        : folders_(std::move(searchFolders)), log_(log) {}

    /// assets/fonts, then the usual places for DejaVu on Linux.
    static std::vector<std::filesystem::path> defaultFolders(const std::filesystem::path& assets);

    /// The regular or bold face (regular when there is no bold), or nullptr when no font was found.
    const FontFace* face(bool bold);

private:
    std::filesystem::path find(const std::string& fileName) const;
    std::unique_ptr<FontFace> loadNamed(const std::string& fileName);

    std::vector<std::filesystem::path> folders_;
    Log& log_;
    bool looked_ = false;
    std::unique_ptr<FontFace> regular_;
    std::unique_ptr<FontFace> bold_;
};

/// Decodes UTF-8, giving U+FFFD for malformed bytes; stops at the end of `text`.
std::u32string decodeUtf8(std::string_view text);

}  // namespace scurry
