#pragma once

#include <string>

#include "engine/core/math.h"

namespace scurry {

class CanvasPainter;
class FontFace;

/// The developer's overlay (F3 in the window): frame time, frames per second and the draw calls of the
/// last frame, in the bottom-left corner over everything else: clear of a game's HUD along the top and
/// of the stick it puts in the middle of the lower half. The window loop records each frame's
/// wall-clock length; times and rates are averaged over half a second so they can be read.
class FrameStatsOverlay {
public:
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    void toggle() { visible_ = !visible_; }

    /// One frame took `seconds` of real time and made `drawCalls` draw calls.
    void recordFrame(float seconds, int drawCalls);

    int drawCalls() const { return drawCalls_; }
    /// The overlay's text, e.g. "16.7 ms  60 fps  14 draw calls".
    std::string text() const;

    /// Draws the overlay for a screen of `screen` pixels.
    void paint(CanvasPainter& painter, Vec2 screen) const;
    /// Where the overlay's panel lies on a screen of `screen` pixels with its text in `face`: (min x,
    /// min y, max x, max y) in pixels, y up from the bottom edge.
    Vec4 panelRect(const FontFace& face, Vec2 screen) const;

private:
    bool visible_ = false;
    float windowSeconds_ = 0.0f;
    int windowFrames_ = 0;
    bool windowClosed_ = false;
    /// Average frame time over the last half second (unit: ms); before that, over the frames so far.
    float frameMilliseconds_ = 0.0f;
    float framesPerSecond_ = 0.0f;
    int drawCalls_ = 0;
};

}  // namespace scurry
