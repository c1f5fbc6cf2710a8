/*
 * Paints an image element as a picture or as a shape taken from the shared shapes texture. A
 * sprite name takes precedence over the shape, and a pressed Button on the same object darkens
 * either one.
 */
#include "engine/ui/image.h"

#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_painter.h"
#include "engine/ui/rect_transform.h"

namespace scurry {

namespace {

/// A rectangle with round corners: nine pieces, the corners cut from the quarters of a disc.
void paintRounded(CanvasPainter& painter, const Mat4& toScreen, Vec4 rect, float radius, Vec4 color) {
    // No corner may take more than half the shorter side: a 100 by 40 rectangle with radius 30
    // gets 20, which leaves the middle row without height.
    const float r = std::max(0.0f, std::min({radius, (rect.z - rect.x) * 0.5f, (rect.w - rect.y) * 0.5f}));
    const float xs[4] = {rect.x, rect.x + r, rect.z - r, rect.z};
    const float ys[4] = {rect.y, rect.y + r, rect.w - r, rect.w};
    const Vec2 lo = SpriteLibrary::kDiscMin;
    const Vec2 mid = SpriteLibrary::kSolid;
    const Vec2 hi = SpriteLibrary::kDiscMax;
    // The two inner entries are equal, so the centre piece samples a single point and can stretch
    // to any size, while each corner piece runs from the disc's edge to that point.
    const float us[4] = {lo.x, mid.x, mid.x, hi.x};
    const float vs[4] = {lo.y, mid.y, mid.y, hi.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            painter.quad(toScreen, Vec4(xs[column], ys[row], xs[column + 1], ys[row + 1]),
                         Vec2(us[column], vs[row]), Vec2(us[column + 1], vs[row + 1]), color,
                         &painter.sprites().shapes());
        }
    }
}

}  // namespace

void Image::paint(CanvasPainter& painter) {
    const auto* rect = getComponent<RectTransform>();
    // Full transparency skips only the drawing; hit testing does not look at the colour, so the
    // element can still catch the pointer.
    if (!rect || color.a <= 0.0f) {
        return;
    }
    const Mat4 toScreen = transform().localToWorldMatrix();
    const Vec4 area = rect->localRect();
    Vec4 tint = color;
    if (const auto* button = getComponent<Button>(); button && button->isPressed()) {
        // Darkens the colour by a fifth and leaves alpha alone: (1, 0.5, 0) becomes (0.8, 0.4, 0).
        tint = Vec4(Vec3(tint) * 0.8f, tint.a);
    }
    if (!sprite.empty()) {
        if (const CanvasTexture* picture = painter.sprites().picture(sprite)) {
            painter.quad(toScreen, area, Vec2(0.0f), Vec2(1.0f), tint, picture);
        }
        // Returns even when the picture was not found, so a named sprite never falls back to the
        // shape.
        return;
    }
    switch (shape) {
        case ImageShape::Rectangle:
            painter.quad(toScreen, area, SpriteLibrary::kSolid, SpriteLibrary::kSolid, tint,
                         &painter.sprites().shapes());
            break;
        case ImageShape::Circle:
            painter.quad(toScreen, area, SpriteLibrary::kDiscMin, SpriteLibrary::kDiscMax, tint,
                         &painter.sprites().shapes());
            break;
        case ImageShape::Ring:
            painter.quad(toScreen, area, SpriteLibrary::kRingMin, SpriteLibrary::kRingMax, tint,
                         &painter.sprites().shapes());
            break;
        case ImageShape::Rounded:
            paintRounded(painter, toScreen, area, cornerRadius, tint);
            break;
    }
}

}  // namespace scurry
