/*
 * Lays out and draws a label afresh on each paint. The UTF-8 text is decoded to code points,
 * broken into lines that fit the rectangle's width, and placed as a block by the two alignments.
 * Each line then goes to the painter as a run of glyphs, in one pass for the colour and an earlier
 * one for a visible shadow. No layout is kept between paints, so a changed text or rectangle needs
 * no invalidation.
 */
#include "engine/ui/text.h"

#include "engine/core/transform.h"
#include "engine/ui/canvas_painter.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"

namespace scurry {

namespace {

constexpr float kLineSpacing = 1.15f;

// A half-open range of code points, not bytes, with its measured width; the breaking space or
// newline is left out.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0.0f;
};

/// Breaks at newlines, and at spaces where a line would be wider than `maxWidth`.
void breakLines(const FontFace& face, const std::u32string& text, float scale, float maxWidth,
                std::vector<Line>& lines) {
    lines.clear();
    std::size_t start = 0;
    // The comparison includes the end, so empty text or a trailing newline still yields a line:
    // "a\n" gives two. The list is therefore never empty, which the block height's `size() - 1`
    // depends on.
    while (start <= text.size()) {
        std::size_t paragraphEnd = text.find(U'\n', start);
        if (paragraphEnd == std::u32string::npos) {
            paragraphEnd = text.size();
        }
        std::size_t lineStart = start;
        std::size_t lastBreak = std::u32string::npos;
        for (std::size_t i = start; i <= paragraphEnd; ++i) {
            const bool atEnd = i == paragraphEnd;
            if (!atEnd && text[i] != U' ') {
                continue;
            }
            const std::u32string_view candidate(text.data() + lineStart, i - lineStart);
            // Too wide up to this space means breaking at the previous one. A single word wider
            // than the limit has no earlier break and stays whole, overflowing.
            if (face.advance(candidate, scale) > maxWidth && lastBreak != std::u32string::npos) {
                lines.push_back({lineStart, lastBreak,
                                 face.advance({text.data() + lineStart, lastBreak - lineStart}, scale)});
                lineStart = lastBreak + 1;
            }
            lastBreak = i;
        }
        lines.push_back({lineStart, paragraphEnd,
                         face.advance({text.data() + lineStart, paragraphEnd - lineStart}, scale)});
        start = paragraphEnd + 1;
    }
}

}  // namespace

void Text::paint(CanvasPainter& painter) {
    const auto* rect = getComponent<RectTransform>();
    if (!rect || text_.empty() || color.a <= 0.0f) {
        return;
    }
    const FontFace* face = painter.fonts().face(bold);
    if (!face) {
        return;
    }
    const std::u32string characters = decodeUtf8(text_);
    const float scale = fontSize / face->bakeSize();
    const Vec4 area = rect->localRect();
    std::vector<Line> lines;
    breakLines(*face, characters, scale, area.z - area.x, lines);

    const float lineHeight = fontSize * kLineSpacing;
    // The last line counts only the font size: three lines at 60 take 60 + 2 * 69 = 198.
    const float blockHeight = fontSize + lineHeight * static_cast<float>(lines.size() - 1);
    float top = area.w;
    if (verticalAlignment == TextVerticalAlign::Middle) {
        // Centres the block: an area from -50 to 50 with a block of 60 puts the top at 30.
        top = (area.y + area.w + blockHeight) * 0.5f;
    } else if (verticalAlignment == TextVerticalAlign::Bottom) {
        top = area.y + blockHeight;
    }
    const Mat4 toScreen = transform().localToWorldMatrix();
    const Vec2 shadowOffset = Vec2(0.05f, -0.05f) * fontSize;
    const int passes = shadowColor.a > 0.0f ? 2 : 1;
    // The shadow of the whole block is drawn before any letters, so no line's shadow covers
    // another line.
    for (int pass = 0; pass < passes; ++pass) {
        const bool shadow = passes == 2 && pass == 0;
        const Vec4 tint = shadow ? shadowColor : color;
        const Vec2 offset = shadow ? shadowOffset : Vec2(0.0f);
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const Line& line = lines[l];
            float x = area.x;
            if (alignment == TextAlign::Center) {
                x = (area.x + area.z - line.width) * 0.5f;
            } else if (alignment == TextAlign::Right) {
                x = area.z - line.width;
            }
            const float baseline = top - face->ascent() * scale - lineHeight * static_cast<float>(l);
            const std::u32string_view run(characters.data() + line.begin, line.end - line.begin);
            painter.glyphs(toScreen, *face, run, Vec2(x, baseline) + offset, scale, tint);
        }
    }
}

}  // namespace scurry
