#pragma once

#include <string>

#include "engine/core/component.h"

namespace scurry {
class ComponentRegistry;
class Text;
}  // namespace scurry

namespace scurry::game {

/// Keeps a label of the fail card fitting how the level was lost (`Globals::lossCause`): caught by the
/// cat, thrown off a platform, or the pet hamster caught. Before a loss, or for a cause whose text is
/// empty, the label keeps what it says. Written in the late update, so it is right the frame the card
/// shows.
class LossLabel : public Component {
public:
    Ref<Text> label;
    std::string caughtText;
    std::string thrownText;
    std::string hamsterText;

    static void registerType(ComponentRegistry& registry);

    void lateUpdate() override;
};

}  // namespace scurry::game
