#pragma once

#include <optional>
#include <vector>

#include "engine/core/ref.h"

namespace scurry {
class PhysicsWorld;
class Random;
class SceneObject;
class Transform;
}  // namespace scurry

namespace scurry::game {

/// How far a character's wall probes look.
struct WallProbes {
    /// Length of each ray (unit: m).
    float length = 2.0f;
    /// A ray that meets nothing is cast again this far lower, for low furniture; none: one ray only
    /// (unit: m).
    std::optional<float> lowDrop;
};

/// The cat and the human: rays of 2 m, and 0.7 m lower when the first misses.
inline constexpr WallProbes kWalkerProbes{2.0f, 0.7f};
/// The hamster: rays of 1.5 m, no lower one.
inline constexpr WallProbes kHamsterProbes{1.5f, std::nullopt};

/// The search state a character keeps in its own fields.
struct WallSearch {
    /// The character is driven forward.
    bool& runActive;
    /// The next wall straight ahead draws a new turning direction.
    bool& firstHitActive;
    /// The two turning directions to draw from; empty until the character is armed.
    const std::vector<int>& rotSerchDirect;
    int& rotIndex;
    /// The turn for a wall straight ahead: -1 or +1.
    int& rotateDirect;
    /// The heading the search holds the character to (unit: degrees).
    float& heading;
};

/// One frame of the search for a way past walls. Probes ahead-right, ahead-left, then straight ahead,
/// along local (1, 0, 2), (-1, 0, 2) and (0, 0, 1) of `body`, against every layer rays normally hit. A
/// "wall" ahead-right turns the heading left and one ahead-left turns it right, by 66 × `rotSpeed`
/// degrees per second over `deltaTime`; anything else they meet ends the probing with no turn. A wall
/// straight ahead turns the way drawn from `rotSerchDirect` when the way was last clear; a clear way
/// ahead sets `runActive` and lets the next wall draw again. Without a physics world every probe misses.
/// The objects of `alsoWalls` count as walls whatever their tags (a trigger area a character keeps off).
void searchWalls(const Transform& body, PhysicsWorld* physics, Random& random, WallProbes probes,
                 float rotSpeed, float deltaTime, WallSearch state,
                 const std::vector<Ref<SceneObject>>& alsoWalls = {});

}  // namespace scurry::game
