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
};

}  // namespace scurry
