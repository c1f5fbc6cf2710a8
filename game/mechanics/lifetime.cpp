/*
 * Waits in a routine begun by `start`, then destroys the object it sits on, so no `update` is
 * needed to count the time.
 */
#include "game/mechanics/lifetime.h"

#include "engine/assets/component_registry.h"
#include "engine/core/scene_object.h"

namespace scurry::game {

void Lifetime::registerType(ComponentRegistry& registry) {
    registry.add<Lifetime>("Lifetime", "Mechanics")
        .field("seconds", &Lifetime::seconds,
               "after its object's first frame, the object and its children are removed")
        .unit("s")
        .within(0.0, 100000.0);
}

void Lifetime::start() {
    ending();
}

Routine Lifetime::ending() {
    // Qualified because the member `seconds` hides the function of that name here.
    co_await scurry::seconds(seconds);
    object().destroy();
}

}  // namespace scurry::game
