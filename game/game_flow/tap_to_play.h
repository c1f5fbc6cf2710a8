#pragma once

#include "engine/core/component.h"

namespace scurry {
class ComponentRegistry;
}

namespace scurry::game {

/// The tap-to-play prompt: from before its first frame it pulses between its own scale and 1.1, 0.3 s
/// each way, until the scene goes away.
class TapToPlay : public Component {
public:
    static void registerType(ComponentRegistry& registry);

    void start() override;
};

}  // namespace scurry::game
