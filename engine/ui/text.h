#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace scurry {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

/// A label: UTF-8 text in DejaVu Sans, laid out in its rectangle, wrapped at spaces when a line is wider
/// than the rectangle. Labels catch no pointer unless asked, so a button's label does not hide the
/// button.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    float fontSize = 60.0f;
    TextAlign alignment = TextAlign::Center;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Middle;
    bool bold = false;
    /// So that labels read over the 3D view.
    Vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.0f};

    void paint(CanvasPainter& painter) override;

private:
    friend void registerUiComponents(class ComponentRegistry& registry);
    std::string text_;
};

}  // namespace scurry
