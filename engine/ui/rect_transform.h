#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace scurry {

/// The rectangle of a canvas element, laid out against its parent's rectangle.
///
/// Units are canvas units: the canvas's reference resolution (1080 × 1920) scaled to the screen. The
/// anchors are points of the parent's rectangle (0 to 1 on each axis); equal anchors pin the element to
/// one point, spread anchors stretch it with the parent. The pivot (0 to 1 within the element) is the
/// point that the anchored position places and that the element turns and scales about.
///
/// The object's Transform carries the result: its local position is the pivot relative to the
/// parent's pivot, its rotation and scale are the element's. Through the canvas root, an element's
/// world position is its pivot in screen pixels (origin bottom-left), so game code may move an element
/// with Transform::setPosition(pixels) as well as by its anchored position; both stay in step.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta{100.0f};

    /// The pivot's offset from the anchors' reference point (the point between the anchors that the
    /// pivot names), in the parent's units.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);

    /// Width and height of the rectangle (unit: canvas units).
    Vec2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }
    /// Changes sizeDelta so that the rectangle is `size` large.
    void setSize(Vec2 size);

    /// The rectangle in the element's own units, relative to its pivot: (min x, min y, max x, max y).
    Vec4 localRect() const;
    /// Whether the screen point (unit: px) lies inside the rectangle as it is turned and scaled.
    bool containsScreenPoint(Vec2 point) const;
    /// The rectangle's centre on the screen (unit: px).
    Vec2 screenCenter() const;
    /// The anchored position that would put the pivot on the screen point `point` (unit: px), against
    /// the parent's current rectangle and pose.
    Vec2 anchoredPositionAt(Vec2 point) const;

    /// Writes the anchored position into the Transform against the parent's current rectangle. The
    /// canvas calls this for every element, parents first, so an element stays at its anchored
    /// position when the screen or its parent's rectangle changes. Code that moved the Transform
    /// since is taken at its word.
    void place();

    void awake() override;

private:
    friend void registerUiComponents(class ComponentRegistry& registry);
    friend class Canvas;

    /// The parent's rectangle, or nullptr when the parent is no element. Looked up again only when
    /// the scene's structure has changed (re-parenting, new components, removals).
    const RectTransform* parentRect() const;
    /// The parent's rectangle size and pivot, or zero without a parent element.
    Vec2 parentSize() const;
    Vec2 parentPivot() const;
    /// Where the anchored position is measured from, relative to the parent's pivot.
    Vec2 anchorReference() const;
    /// Picks up a move of the Transform made by code since the last place().
    void followTransform() const;
    /// Whether a place() now could come out differently from the last one, as far as this element
    /// shows: never placed, its Transform moved by code, or a field changed since. An element's place
    /// also depends on its ancestors' fields, so the canvas lays out all or nothing.
    bool changedSincePlaced() const;

    /// The fields a layout reads, as they were when this element was last placed (or fitted, for a
    /// canvas root).
    struct LayoutFields {
        Vec2 anchorMin{0.0f};
        Vec2 anchorMax{0.0f};
        Vec2 pivot{0.0f};
        Vec2 sizeDelta{0.0f};
        Vec2 anchoredPosition{0.0f};
        float depth = 0.0f;
    };
    LayoutFields currentFields() const;
    bool fieldsChanged() const;

    mutable Vec2 anchoredPosition_{0.0f};
    mutable float depth_ = 0.0f;
    mutable Vec3 lastPlaced_{0.0f};
    mutable Vec2 lastReference_{0.0f};
    mutable bool placed_ = false;
    LayoutFields placedFields_;
    /// The local position the last place() left, which followTransform() never changes.
    Vec3 placedLocal_{0.0f};
    /// The canvas root's rectangle is set by its Canvas, not placed against a parent.
    bool drivenByCanvas_ = false;
    mutable const RectTransform* parentRect_ = nullptr;
    /// The scene's structure version parentRect_ was found at; none yet.
    mutable std::uint64_t parentFoundAt_ = ~std::uint64_t{0};
};

}  // namespace scurry
