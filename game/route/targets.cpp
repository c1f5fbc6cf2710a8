/*
 * Passes on trigger entries tagged "mouse" to the route's indexChange() together with this object,
 * whose name decides there whether the hit counts.
 */
#include "game/route/targets.h"

#include "engine/assets/component_registry.h"
#include "game/route/direction.h"

namespace scurry::game {

void Targets::registerType(ComponentRegistry& registry) {
    registry.add<Targets>("Targets", "Route and finish")
        .field("dir", &Targets::dir,
               "the level's `Direction`, told when the mouse enters this object's trigger");
}

void Targets::onTriggerEnter(const TriggerEntry& entry) {
    if (!entry.otherHasTag("mouse")) {
        return;
    }
    if (Direction* route = require(dir, "dir")) {
        route->indexChange(object());
    }
}

}  // namespace scurry::game
