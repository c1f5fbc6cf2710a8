#pragma once

#include <cstdint>

#include "engine/core/engine.h"

namespace scurry {
class PhysicsWorld;
}  // namespace scurry

namespace scurry::game {

/// Spreads the physics world's floor net under each level: once the scene holds the level's floor
/// (a level is made in the level scene's first frame), the net lies kFloorNetDepth below its top
/// (levelFloorNet). A scene without a floor has no net.
class FloorNet final : public EngineSystem {
public:
    FloorNet(Engine& engine, PhysicsWorld& physics);
    ~FloorNet() override;
    FloorNet(const FloorNet&) = delete;
    FloorNet& operator=(const FloorNet&) = delete;

    /// Looks for the floor after a frame in which the scene's structure changed, until it has one.
    void afterLateUpdate() override;
    void sceneLoaded(Scene& scene) override;

private:
    Engine& engine_;
    PhysicsWorld& physics_;
    bool spread_ = false;
    std::uint64_t lookedAt_ = ~std::uint64_t{0};
};

}  // namespace scurry::game
