#pragma once

// The rooms of a level as the cameras keep to them.

#include "engine/camera/view_bounds.h"

namespace scurry {
class Scene;
}  // namespace scurry

namespace scurry::game {

/// The level's rooms seen from above: a box for each collider on an active object tagged "zemin" (the
/// floor) or "wall", at the height of the highest floor's top. Empty when the scene has no floor.
FloorArea levelFloorArea(const Scene& scene);

}  // namespace scurry::game
