#pragma once

#include "engine/core/component.h"

namespace scurry {
class ComponentRegistry;
}

namespace scurry::game {

/// Placed in the level scene but does nothing, before its first frame or in any frame.
class PreStart : public Component {
public:
    static void registerType(ComponentRegistry& registry);
};

}  // namespace scurry::game
