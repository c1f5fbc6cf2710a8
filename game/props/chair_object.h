#pragma once

#include "engine/core/component.h"

namespace scurry {
class ComponentRegistry;
}  // namespace scurry

namespace scurry::game {

/// A chair that is pushed about. Whatever it touches may push it away (an `IObjects` on the other
/// body's object); a cat that runs into it while it can be stunned is stunned and pushes the chair
/// along its facing and up. Its own object carries its rigid body.
class Chairobject : public Component {
public:
    static void registerType(ComponentRegistry& registry);

    void onContactBegin(const Contact& contact) override;
};

}  // namespace scurry::game
