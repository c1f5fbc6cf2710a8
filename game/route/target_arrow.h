#pragma once

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace scurry {
class ComponentRegistry;
}  // namespace scurry

namespace scurry::game {

/// A development hook: key A pauses `sequence` and key D plays it again. Nothing gives it a sequence in
/// the shipped game, so both keys do nothing there.
class TargetArrow : public Component {
public:
    TweenHandle sequence;

    static void registerType(ComponentRegistry& registry);

    void update() override;
};

}  // namespace scurry::game
