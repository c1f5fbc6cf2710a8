#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/ref.h"

namespace scurry {

class PhysicsWorld;

/// A rigid body's or a collider's place in the physics world: the world it joined and the id it got
/// there (its order of arrival). It reads as empty once the world lets go of the scene it joined
/// with, or is destroyed, so a component never reaches a world that forgot it.
class PhysicsHandle {
public:
    PhysicsHandle() = default;
    PhysicsHandle(PhysicsWorld& world, std::shared_ptr<const LifeToken> membership, std::uint64_t id)
        : world_(&world), membership_(std::move(membership)), id_(id) {}

    /// The world, or nullptr when the component is in none.
    PhysicsWorld* world() const { return membership_ && membership_->alive ? world_ : nullptr; }
    /// Order of arrival in the world; 0 when in none.
    std::uint64_t id() const { return world() ? id_ : 0; }

private:
    PhysicsWorld* world_ = nullptr;
    std::shared_ptr<const LifeToken> membership_;
    std::uint64_t id_ = 0;
};

}  // namespace scurry
