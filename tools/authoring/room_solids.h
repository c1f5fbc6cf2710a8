#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/navigation/navigation.h"

namespace scurry {

class Collider;
class Scene;
class SceneObject;

/// What stands in a walker's way in a level: fixed colliders (no rigid body), and the bodies of
/// furniture (on the Obstacle layer) where they stand. The walker's own object and everything under
/// it, and anything else that walks, are left out. A `solid` filter for `solidsOf`.
class RoomSolids {
public:
    RoomSolids(const Scene& scene, const SceneObject* walker);
    bool operator()(const Collider& collider) const;

private:
    const SceneObject* walker_;
    std::optional<int> obstacle_;
};

/// The boxes a navigation mesh of the scene is built from: its enabled, solid (not trigger) colliders
/// on active objects that `solid` accepts, where they stand now. Spheres and capsules count as the
/// boxes around them.
std::vector<SolidBox> solidsOf(const Scene& scene, const std::function<bool(const Collider&)>& solid);

/// What of a level a walker's mesh covers: the box round its floor (the enabled colliders on active
/// objects tagged "zemin"), 5 m wider on every side, from 2 m below it to 20 m above. Nothing walks
/// further out, and a wall or a body far off the floor would otherwise stretch the mesh's grid over
/// all the space between. Nothing when the level has no floor: the mesh then covers every solid.
std::optional<NavigationBounds> floorBounds(const Scene& scene);

}  // namespace scurry
