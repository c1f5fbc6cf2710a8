#include "game/enemies/wall_search.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

namespace scurry::game {

namespace {

/// How fast the search turns a character away from a wall, before rotSpeed (unit: degrees per second).
constexpr float kSearchTurnRate = 66.0f;

/// The object one probe along `localDirection` of `body` meets, or nullptr.
SceneObject* probe(const Transform& body, PhysicsWorld* physics, WallProbes probes, Vec3 localDirection) {
    if (!physics) {
        return nullptr;
    }
    const Vec3 direction = body.rotation() * localDirection;
    const Vec3 from = body.position();
    RaycastHit hit;
    if (physics->raycast(from, direction, hit, probes.length) ||
        (probes.lowDrop &&
         physics->raycast(from - Vec3(0.0f, *probes.lowDrop, 0.0f), direction, hit, probes.length))) {
        return hit.object();
    }
    return nullptr;
}

/// Whether a probe's object turns the character: tagged "wall", or one of `alsoWalls`.
bool isWall(const SceneObject& met, const std::vector<Ref<SceneObject>>& alsoWalls) {
    if (met.tag() == "wall") {
        return true;
    }
    for (const Ref<SceneObject>& area : alsoWalls) {
        if (area.get() == &met) {
            return true;
        }
    }
    return false;
}

}  // namespace

void searchWalls(const Transform& body, PhysicsWorld* physics, Random& random, WallProbes probes,
                 float rotSpeed, float deltaTime, WallSearch state,
                 const std::vector<Ref<SceneObject>>& alsoWalls) {
    const float turn = kSearchTurnRate * rotSpeed * deltaTime;
    if (SceneObject* right = probe(body, physics, probes, Vec3(1.0f, 0.0f, 2.0f))) {
        if (isWall(*right, alsoWalls)) {
            state.heading -= turn;
        }
    } else if (SceneObject* left = probe(body, physics, probes, Vec3(-1.0f, 0.0f, 2.0f))) {
        if (isWall(*left, alsoWalls)) {
            state.heading += turn;
        }
    } else if (SceneObject* ahead = probe(body, physics, probes, Vec3(0.0f, 0.0f, 1.0f))) {
        // A character not yet armed has no turning directions to draw from; a wall straight ahead
        // then does not turn it.
        if (isWall(*ahead, alsoWalls) && !state.rotSerchDirect.empty()) {
            if (state.firstHitActive) {
                state.firstHitActive = false;
                state.rotIndex = random.range(0, 2);
                state.rotateDirect = state.rotSerchDirect[static_cast<std::size_t>(state.rotIndex)];
            }
            state.heading += static_cast<float>(state.rotateDirect) * turn;
        }
    } else {
        state.runActive = true;
        state.firstHitActive = true;
    }
}

}  // namespace scurry::game
