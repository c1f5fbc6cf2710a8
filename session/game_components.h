#pragma once

namespace scurry {
class ComponentRegistry;
}

namespace scurry::game {

/// Adds every game component type, with its field table, to `registry`.
void registerGameComponents(ComponentRegistry& registry);

}  // namespace scurry::game
