/*
 * Raises the health count by one per call and redraws the row from that count, so the icons'
 * earlier state is overwritten.
 */
#include "game/player/inventory.h"

#include "engine/assets/component_registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace scurry::game {

namespace {
constexpr int kIcons = 3;
}  // namespace

void Inventory::registerType(ComponentRegistry& registry) {
    registry.add<Inventory>("Inventory", "Player")
        .field("playerHealth", &Inventory::playerHealth,
               "icons lit, 0 to 3; 3 or more and the row never changes")
        .unit("count")
        .field("health", &Inventory::health,
               "the health row: its first three children are the icons, and it must have at least three");
}

void Inventory::healthUp() {
    if (playerHealth > kIcons - 1) {
        return;
    }
    // Counted before the row is looked up, so the number rises even when the row is missing or too
    // short.
    playerHealth += 1;
    SceneObject* row = require(health, "health");
    if (!row) {
        return;
    }
    Transform& icons = row->transform();
    if (icons.childCount() < kIcons) {
        warnOnce("health children", "Inventory.health has fewer than three icons");
        return;
    }
    for (int i = 0; i < kIcons; ++i) {
        icons.child(i)->object().setActive(false);
    }
    // The count is at most 3 here, so the index stays within the icons checked above; going from 1
    // to 2 lights children 0 and 1.
    for (int i = 0; i < playerHealth; ++i) {
        icons.child(i)->object().setActive(true);
    }
}

}  // namespace scurry::game
