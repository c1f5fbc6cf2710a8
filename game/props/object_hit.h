#pragma once

#include "engine/core/component.h"
#include "game/props/iobjects.h"

namespace scurry {
class ComponentRegistry;
}  // namespace scurry

namespace scurry::game {

/// A pusher: chairs and balls that touch its object are pushed away, a chair along the pusher's facing
/// and up, a ball away from the pusher, the harder the farther apart their origins are.
class ObjectHit : public Component, public IObjects {
public:
    static void registerType(ComponentRegistry& registry);

    void chair(SceneObject& chair) override;
    void dop(SceneObject& ball) override;
};

}  // namespace scurry::game
