#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace scurry {

class CanvasPainter;

/// Something a canvas element draws within its RectTransform: an image or a label.
class Graphic : public Component {
public:
    Vec4 color{1.0f};
    bool raycastTarget = true;

    /// Adds the element's quads to the painter's list, in screen pixels.
    virtual void paint(CanvasPainter& painter) = 0;

    /// Whether a frame has ended with the element shown: only then may the pointer reach it, so a tap
    /// cannot land on a button that the player has not seen (one of a scene loaded in this very frame,
    /// whose start hides it a moment later).
    bool hasBeenShown() const { return shown_; }
    void markShown() { shown_ = true; }

private:
    bool shown_ = false;
};

}  // namespace scurry
