#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace scurry {

class Collider;
class GameSession;
class RoomSolids;
class SceneObject;

namespace game {
class Direction;
}  // namespace game

/// The solid collider that the point `height` above `at` lies in (within 5 cm), among those `solids`
/// accepts; nullptr when it is clear.
const Collider* solidAround(GameSession& session, const RoomSolids& solids, Vec3 at, float height);

/// The mouse as it must be to play: scaled by more than 0 along every axis (a mouse scaled to nothing
/// or turned inside out has no body to steer), and not standing inside a solid.
void checkMouse(GameSession& session, const SceneObject& mouse, std::vector<std::string>& problems);

/// Each route target as the route uses it: its own trigger for the mouse to enter, a `Targets` to
/// tell the route, and nothing solid in it: the route switches off every target but the current one,
/// and a floor or a wall named as a target would go with it.
void checkTargets(const game::Direction& route, std::vector<std::string>& problems);

/// Every hinge in the level turns from its lower limit up to its higher one.
void checkHinges(const SceneObject& level, std::vector<std::string>& problems);

}  // namespace scurry
