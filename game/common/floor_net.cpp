/*
 * After late updates, searches the scene for a floor until one is found, then hands its net height
 * to the physics world.
 */
#include "game/common/floor_net.h"

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/common/level_floor.h"

namespace scurry::game {

FloorNet::FloorNet(Engine& engine, PhysicsWorld& physics) : engine_(engine), physics_(physics) {
    engine_.addSystem(*this, SystemOrder::physics);
}

FloorNet::~FloorNet() {
    engine_.removeSystem(*this);
}

void FloorNet::sceneLoaded(Scene& /*scene*/) {
    spread_ = false;
    // Forces a search of the new scene even if its structure version equals the last one's.
    lookedAt_ = ~std::uint64_t{0};
}

void FloorNet::afterLateUpdate() {
    const Scene* scene = engine_.scene();
    if (spread_ || !scene || scene->structureVersion() == lookedAt_) {
        return;
    }
    // Noted before the search, so a floorless scene is not walked again until its structure
    // changes.
    lookedAt_ = scene->structureVersion();
    if (const std::optional<float> net = levelFloorNet(*scene)) {
        physics_.setFloorNet(*net);
        spread_ = true;
    }
}

}  // namespace scurry::game
