#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace scurry {

/// The outline an image fills.
enum class ImageShape { Rectangle, Rounded, Circle, Ring };

/// A coloured shape, or a picture from assets/ui/NAME.png tinted by the colour, filling its rectangle.
class Image : public Graphic {
public:
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 24.0f;
    /// Empty for a plain shape.
    std::string sprite;

    void paint(CanvasPainter& painter) override;
};

}  // namespace scurry
