#pragma once

// What a camera sees of a flat floor, and how to keep that within the rooms of a level.

#include <vector>

#include "engine/core/math.h"

namespace scurry {

/// A box of floor seen from above: x from min.x to max.x, z from min.y to max.y.
struct FloorRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
};

/// The floor a view may show: the union of some boxes, all at one height. Empty means anywhere.
struct FloorArea {
    std::vector<FloorRect> rects;
    float height = 0.0f;

    bool empty() const { return rects.empty(); }
    /// Whether `p` (x, z) lies in one of the boxes, grown by `margin` on every side.
    bool contains(Vec2 p, float margin = 0.0f) const;
    /// The point of the area nearest to `p`; `p` itself when it is inside.
    Vec2 nearest(Vec2 p) const;
    /// The smallest box holding them all.
    FloorRect extent() const;
};

/// A camera's lens: vertical field of view and the view's width over its height.
struct Lens {
    float fieldOfView = 60.0f;
    float aspect = 9.0f / 16.0f;
};

/// Where the ray through `screen` (x and y each from -1 to 1, y up) of a camera at `eye` turned by
/// `rotation` meets the plane y = `height`, as (x, z). A ray that does not come down steeply enough
/// is cut at `reach` metres along the floor.
Vec2 floorPointOf(Vec3 eye, Quat rotation, const Lens& lens, Vec2 screen, float height, float reach = 60.0f);

/// Where `point` appears on the screen of that camera (x and y each from -1 to 1 at the edges, y
/// up); a point behind the camera gives y below -1.
Vec2 screenPointOf(Vec3 eye, Quat rotation, const Lens& lens, Vec3 point);

/// Where the camera may stand so that the floor it sees lies within `area`: first, when what it sees
/// is wider or deeper than the whole area, it moves straight towards `pivot` (the point it follows)
/// until that fits, and no closer than `closest` of the way; then it slides along the floor, as
/// little as it can, until the floor it sees is within the area. Where the area is too narrow for
/// the view, the view is centred on it. An empty area leaves the camera where it is.
Vec3 confinedEye(Vec3 eye, Quat rotation, const Lens& lens, const FloorArea& area, Vec3 pivot,
                 float closest = 0.5f);

}  // namespace scurry
