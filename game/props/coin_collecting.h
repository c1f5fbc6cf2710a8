#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace scurry {
class Collider;
class ComponentRegistry;
class Rigidbody;
}  // namespace scurry

namespace scurry::game {

/// A coin group, whose direct children are its coins. When it first becomes active it throws them out
/// in a random spray leaning towards +x, brakes them with drag rising for half a second, and only then
/// turns their colliders on, so that they land and can be picked up. Its coins fly to `scoreBoard`.
class CoinCollecting : public Component {
public:
    Ref<SceneObject> scoreBoard;
    float radius = 5.0f;
    float power = 10.0f;
    /// On the group's object and its active descendants, in hierarchy order, gathered before the first
    /// frame.
    std::vector<Ref<Collider>> childrenCollider;
    std::vector<Ref<Rigidbody>> childrenRigidbody;

    static void registerType(ComponentRegistry& registry);

    void start() override;

private:
    /// A group held in something that moves (a table's piece) leaves it, where it stands.
    void leaveMovingHolder();
    Routine coinForce();
};

}  // namespace scurry::game
