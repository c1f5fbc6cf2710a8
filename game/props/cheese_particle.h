#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace scurry {
class ComponentRegistry;
}  // namespace scurry

namespace scurry::game {

/// A piece of a cheese burst: one second after its first frame it leaves its parent and is destroyed,
/// with its children. A piece made inactive waits until it is shown.
class CheeseParticle : public Component {
public:
    static void registerType(ComponentRegistry& registry);

    void start() override;

private:
    Routine destroying();
};

}  // namespace scurry::game
