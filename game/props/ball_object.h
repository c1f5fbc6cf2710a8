#pragma once

#include "engine/core/component.h"

namespace scurry {
class ComponentRegistry;
}  // namespace scurry

namespace scurry::game {

/// A ball that whatever it touches may push away (an `IObjects` on the other body's object). It does
/// nothing else.
class BallObject : public Component {
public:
    static void registerType(ComponentRegistry& registry);

    void onContactBegin(const Contact& contact) override;
};

}  // namespace scurry::game
