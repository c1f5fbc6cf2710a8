#pragma once

#include "engine/core/component.h"

namespace scurry {
class ComponentRegistry;
}  // namespace scurry

namespace scurry::game {

/// The health row on the mouse: how many of the row's three icons are lit. The route calls healthUp at
/// every target before the last, and one more icon shows, up to three.
class Inventory : public Component {
public:
    int playerHealth = 0;
    /// Its first three children are the icons, in child order.
    Ref<SceneObject> health;

    static void registerType(ComponentRegistry& registry);

    /// One more icon, unless all three are lit already. The icons shown are then exactly the first
    /// playerHealth; children after the third are never touched.
    void healthUp();
};

}  // namespace scurry::game
