#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"

namespace scurry {
class Collider;
class ComponentRegistry;
class PhysicsWorld;
}  // namespace scurry

namespace scurry::game {

/// The human's sight, on a child of the human. Every frame it looks for targets in a cone in front of
/// it that no obstacle hides, and tells the HumanControl on its parent whether it sees any: `escaping`
/// while it does, `searching` otherwise. It draws nothing.
class HumanVision : public Component {
public:
    /// The targets of the last search, in search order; one list for the component's whole life.
    std::vector<Ref<SceneObject>> visibleTargets;
    float viewRadius = 5.0f;
    float viewAngle = 90.0f;
    LayerMask targetMask;
    LayerMask obstacleMask;

    static void registerType(ComponentRegistry& registry);

    void start() override;
    void update() override;

    void FindVisibleTargets();

private:
    PhysicsWorld* physics_ = nullptr;
    /// Kept from frame to frame, so that a search allocates nothing once it has grown.
    std::vector<Collider*> overlapping_;
};

}  // namespace scurry::game
