#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace scurry {
class ComponentRegistry;
}  // namespace scurry

namespace scurry::game {

/// Removes its object, children and all, `seconds` after the object's first frame: for what a
/// level makes while it runs (a fired projectile) and should not keep.
class Lifetime : public Component {
public:
    float seconds = 3.0f;

    static void registerType(ComponentRegistry& registry);

    void start() override;

private:
    Routine ending();
};

}  // namespace scurry::game
