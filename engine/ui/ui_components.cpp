#include "engine/ui/ui_components.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/enum_codec.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace scurry {

template <>
struct FieldCodec<ImageShape> {
    static bool read(const Json& value, ImageShape& out, const FieldContext& /*context*/,
                     std::string& error) {
        return readEnumName(value, out,
                            {{"Rectangle", ImageShape::Rectangle},
                             {"Rounded", ImageShape::Rounded},
                             {"Circle", ImageShape::Circle},
                             {"Ring", ImageShape::Ring}},
                            error);
    }
};

template <>
struct FieldCodec<TextAlign> {
    static bool read(const Json& value, TextAlign& out, const FieldContext& /*context*/, std::string& error) {
        return readEnumName(
            value, out,
            {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}}, error);
    }
};

template <>
struct FieldCodec<TextVerticalAlign> {
    static bool read(const Json& value, TextVerticalAlign& out, const FieldContext& /*context*/,
                     std::string& error) {
        return readEnumName(value, out,
                            {{"Top", TextVerticalAlign::Top},
                             {"Middle", TextVerticalAlign::Middle},
                             {"Bottom", TextVerticalAlign::Bottom}},
                            error);
    }
};

void registerUiComponents(ComponentRegistry& registry) {
    registry.add<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .field("sizeDelta", &RectTransform::sizeDelta);
    registry.add<Canvas>("Canvas")
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder);
    registry.add<Image>("Image")
        .field("color", &Image::color)
        .field("raycastTarget", &Image::raycastTarget)
        .field("shape", &Image::shape)
        .field("cornerRadius", &Image::cornerRadius)
        .field("sprite", &Image::sprite);
    registry.add<Text>("Text")
        .field("text", &Text::text_)
        .field("color", &Text::color)
        .field("raycastTarget", &Text::raycastTarget)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("verticalAlignment", &Text::verticalAlignment)
        .field("bold", &Text::bold)
        .field("shadowColor", &Text::shadowColor);
    registry.add<Button>("Button")
        .field("onClick", &Button::onClick)
        .field("interactable", &Button::interactable);
}

}  // namespace scurry
