#pragma once

#include "engine/core/component.h"

namespace scurry {
class ComponentRegistry;
}  // namespace scurry

namespace scurry::game {

class Direction;

/// One target of the route. Its object has a trigger collider; the mouse entering it is reported to the
/// route, which ignores it unless this is the current target.
class Targets : public Component {
public:
    Ref<Direction> dir;

    static void registerType(ComponentRegistry& registry);

    void onTriggerEnter(const TriggerEntry& entry) override;
};

}  // namespace scurry::game
