#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace scurry {

class RectTransform;

/// The root of a user interface drawn over the 3D view. Its elements are laid out in canvas units: the
/// reference resolution, scaled to the screen as a whole so that a layout made for a 1080 × 1920 phone
/// keeps its proportions on any screen. The scale blends the width's and the height's ratios
/// (`matchWidthOrHeight` 0 follows the width, 1 the height), geometrically, so a screen twice as wide
/// and half as tall keeps the scale at 1 with a match of 0.5. A screen wider than tall may blend by a
/// match of its own (`landscapeMatch`): a portrait layout on a landscape screen leans on the height, so
/// that panels made for a tall screen leave the view around them free.
///
/// The root's Transform sits at the screen's centre, scaled by the scale factor, so every element's
/// world position is its pivot in screen pixels. A canvas may also sit inside the 3D objects of a level
/// (a level template can bring its own controls): it keeps the same world pose whatever its parents
/// are. A canvas inside another canvas's elements is an element of that one, not a canvas of its own.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    /// The match on a screen wider than tall; below 0, `matchWidthOrHeight` there too.
    float landscapeMatch = -1.0f;
    int sortingOrder = 0;

    /// The match that a screen of `screen` pixels is laid out with.
    float matchFor(Vec2 screen) const;

    /// Screen pixels per canvas unit.
    float scaleFactor() const { return scaleFactor_; }
    /// The screen (unit: px) as last laid out.
    Vec2 screenSize() const { return screenSize_; }

    /// Fits the root to a screen of `screen` pixels and places every element, parents first. Does
    /// nothing when nothing it reads has changed since the last layout: the screen, the canvas's own
    /// fields and world pose, the scene's structure, and every element's fields and local position.
    void layout(Vec2 screen);

    void awake() override;

private:
    void fitRoot(Vec2 screen);
    /// The root's RectTransform and every element below, parents first, as of the scene's structure
    /// version `version`.
    void findElements(std::uint64_t version);
    bool changedSinceLayout(Vec2 screen) const;

    float scaleFactor_ = 1.0f;
    Vec2 screenSize_{0.0f};
    RectTransform* root_ = nullptr;
    std::vector<RectTransform*> elements_;
    std::uint64_t elementsFoundAt_ = ~std::uint64_t{0};
    // What the last layout was made from.
    bool laidOut_ = false;
    std::uint64_t laidOutStructure_ = 0;
    std::uint64_t laidOutPose_ = 0;
    Vec2 laidOutReference_{0.0f};
    float laidOutMatch_ = 0.0f;
    float laidOutLandscapeMatch_ = 0.0f;
};

/// The scale factor of a canvas of reference `reference` on a screen of `screen` pixels.
float canvasScaleFactor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);

}  // namespace scurry
