/*
 * Averages frame times over windows of at least half a second and paints the result, with the
 * latest draw call count, as one line on a dark panel. Recording a frame changes the figures; the
 * other methods only read them. The panel is sized from the same text and scale as the glyphs, so
 * it fits the line as the digits change.
 */
#include "engine/ui/frame_stats_overlay.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/canvas_painter.h"
#include "engine/ui/font.h"

namespace scurry {

namespace {
constexpr float kWindowSeconds = 0.5f;
}

void FrameStatsOverlay::recordFrame(float seconds, int drawCalls) {
    drawCalls_ = drawCalls;
    windowSeconds_ += std::max(seconds, 0.0f);
    ++windowFrames_;
    // Until the first half second is over, show what there is so far.
    if (windowSeconds_ >= kWindowSeconds || !windowClosed_) {
        // Thirty frames in 0.5 s give 16.7 ms and 60 fps. The count was raised just above, so it
        // is at least 1 here.
        frameMilliseconds_ = windowSeconds_ * 1000.0f / static_cast<float>(windowFrames_);
        framesPerSecond_ = windowSeconds_ > 0.0f ? static_cast<float>(windowFrames_) / windowSeconds_ : 0.0f;
    }
    if (windowSeconds_ >= kWindowSeconds) {
        windowClosed_ = true;
        windowSeconds_ = 0.0f;
        windowFrames_ = 0;
    }
}

std::string FrameStatsOverlay::text() const {
    char line[96];
    std::snprintf(line, sizeof line, "%.1f ms  %.0f fps  %d draw calls",
                  static_cast<double>(frameMilliseconds_), static_cast<double>(framesPerSecond_), drawCalls_);
    return line;
}

namespace {
/// The text's height on a screen of `screen` pixels (unit: px).
float textSize(Vec2 screen) {
    // A screen 1080 px high gets 24 px text; one 600 px high would get 13, so the floor of 14
    // applies.
    return std::max(14.0f, std::round(screen.y / 45.0f));
}
/// The panel around a line `width` pixels long, in the bottom-left corner.
Vec4 panelAround(float width, Vec2 screen) {
    const float size = textSize(screen);
    const float margin = size * 0.5f;
    return Vec4(margin, margin, margin * 3.0f + width, margin + size * 1.6f);
}
}  // namespace

Vec4 FrameStatsOverlay::panelRect(const FontFace& face, Vec2 screen) const {
    return panelAround(face.advance(decodeUtf8(text()), textSize(screen) / face.bakeSize()), screen);
}

void FrameStatsOverlay::paint(CanvasPainter& painter, Vec2 screen) const {
    const FontFace* face = painter.fonts().face(false);
    if (!face) {
        return;
    }
    const std::u32string characters = decodeUtf8(text());
    const float size = textSize(screen);
    const float scale = size / face->bakeSize();
    const float margin = size * 0.5f;
    const Mat4 pixels(1.0f);
    const Vec4 panel = panelAround(face->advance(characters, scale), screen);
    painter.quad(pixels, panel, SpriteLibrary::kSolid, SpriteLibrary::kSolid, Vec4(0.0f, 0.0f, 0.0f, 0.6f),
                 &painter.sprites().shapes());
    // The panel's middle is 0.8 × size above its bottom edge. The baseline is set so that the
    // ascent reaches half a line above that middle, which centres the line vertically.
    const Vec2 pen(margin * 2.0f, panel.y + size * 0.8f - (face->ascent() * scale - size * 0.5f));
    painter.glyphs(pixels, *face, characters, pen, scale, Vec4(1.0f, 1.0f, 0.6f, 1.0f));
}

}  // namespace scurry
