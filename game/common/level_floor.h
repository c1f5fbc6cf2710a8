#pragma once

// The rooms of a level as the cameras keep to them.

#include <optional>

#include "engine/camera/view_bounds.h"

namespace scurry {
class Scene;
}  // namespace scurry

namespace scurry::game {

/// The level's rooms seen from above: a box for each collider on an active object tagged "zemin" (the
/// floor) or "wall", at the height of the highest floor's top. Empty when the scene has no floor.
FloorArea levelFloorArea(const Scene& scene);

/// How far below the top of the level's floor the floor net lies: under the underside of every floor
/// (they are 0.2 m thick), so that nothing resting on or in the floor is ever caught (unit: m).
inline constexpr float kFloorNetDepth = 0.5f;

/// The height below which nothing of the level may fall (PhysicsWorld::setFloorNet): kFloorNetDepth
/// under the top of its highest floor. None when the scene has no floor.
std::optional<float> levelFloorNet(const Scene& scene);

}  // namespace scurry::game
