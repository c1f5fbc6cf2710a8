#include "engine/ui/ui_components.h"

#include <array>

#include "engine/assets/component_registry.h"
#include "engine/assets/enum_codec.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace scurry {

// The count is written out, so a new enumerator needs both an entry and a larger count. Too many
// entries fail to compile, but too few would leave empty ones at the end.
inline constexpr std::array<EnumName<ImageShape>, 4> kImageShapes{{{"Rectangle", ImageShape::Rectangle},
                                                                   {"Rounded", ImageShape::Rounded},
                                                                   {"Circle", ImageShape::Circle},
                                                                   {"Ring", ImageShape::Ring}}};
inline constexpr std::array<EnumName<TextAlign>, 3> kTextAligns{
    {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}}};
inline constexpr std::array<EnumName<TextVerticalAlign>, 3> kTextVerticalAligns{
    {{"Top", TextVerticalAlign::Top},
     {"Middle", TextVerticalAlign::Middle},
     {"Bottom", TextVerticalAlign::Bottom}}};

// The table is a template argument, which is why it has to be a constexpr object rather than one
// filled at run time.
template <>
struct FieldCodec<ImageShape> : EnumCodec<ImageShape, kImageShapes> {};
template <>
struct FieldCodec<TextAlign> : EnumCodec<TextAlign, kTextAligns> {};
template <>
struct FieldCodec<TextVerticalAlign> : EnumCodec<TextVerticalAlign, kTextVerticalAligns> {};

void registerUiComponents(ComponentRegistry& registry) {
    registry.add<Canvas>("Canvas", "User interface")
        .field("referenceResolution", &Canvas::referenceResolution, "the layout's size")
        .unit("canvas units")
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight,
               "0 scales with the screen's width, 1 with its height, between blends them")
        .unit("fraction")
        .field("landscapeMatch", &Canvas::landscapeMatch,
               "the match on a screen wider than tall, where a portrait layout leans on the height; below "
               "0, `matchWidthOrHeight` there too")
        .unit("fraction")
        .field("sortingOrder", &Canvas::sortingOrder,
               "higher canvases are drawn over, and hear the pointer before, lower ones")
        .unit("—");
    registry.add<RectTransform>("RectTransform", "User interface")
        .field("anchorMin", &RectTransform::anchorMin,
               "a point of the parent's rectangle, 0 to 1; equal to `anchorMax` pins the element, apart "
               "stretches it")
        .unit("fraction")
        .field("anchorMax", &RectTransform::anchorMax, "the other anchor")
        .unit("fraction")
        .field("pivot", &RectTransform::pivot,
               "the element's own point that is placed, turned and scaled about, 0 to 1 across it")
        .unit("fraction")
        .field("anchoredPosition", &RectTransform::anchoredPosition_,
               "the pivot's offset from the anchors' point")
        .unit("canvas units")
        .field("sizeDelta", &RectTransform::sizeDelta,
               "the size, or with spread anchors what is added to their span")
        .unit("canvas units");
    registry.add<Image>("Image", "User interface")
        .field("color", &Image::color, "the tint of its shape or picture")
        .unit("fraction")
        .field("raycastTarget", &Image::raycastTarget,
               "catches the pointer, hiding what is under it from the pointer")
        .field("shape", &Image::shape, "its outline")
        .field("cornerRadius", &Image::cornerRadius, "for `Rounded`")
        .unit("canvas units")
        .field("sprite", &Image::sprite,
               "a picture, `assets/ui/NAME.png`, tinted by the colour; letters, digits, spaces, `-`, `_`");
    registry.add<Text>("Text", "User interface")
        .field("text", &Text::text_, "UTF-8; `\\n` breaks a line, long lines wrap at spaces")
        .field("color", &Text::color, "of the letters")
        .unit("fraction")
        .field("raycastTarget", &Text::raycastTarget,
               "catches the pointer (off: a button's label does not hide the button)")
        .field("fontSize", &Text::fontSize,
               "height of the type from the font's ascent to its descent, about capitals over descenders; "
               "lines are 1.15 times that apart")
        .unit("canvas units")
        .field("alignment", &Text::alignment, "across")
        .field("verticalAlignment", &Text::verticalAlignment, "up and down")
        .field("bold", &Text::bold, "DejaVu Sans Bold")
        .field("shadowColor", &Text::shadowColor, "a drop shadow under the letters; alpha 0 for none")
        .unit("fraction");
    registry.add<Button>("Button", "User interface")
        .field("onClick", &Button::onClick,
               "called when the button is pressed and released over it: "
               "`{\"object\": \"Game Manager\", \"component\": \"GameManager\", \"operation\": "
               "\"StartButton\"}`")
        .field("interactable", &Button::interactable, "answers the pointer");
}

}  // namespace scurry
