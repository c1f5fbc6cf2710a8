#pragma once

#include <string>

#include "engine/core/math.h"

namespace scurry {

class CanvasPainter;

/// The developer's overlay (F3 in the window): frame time, frames per second and the draw calls of the
/// last frame, in the top-left corner over everything else. The window loop records each frame's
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
