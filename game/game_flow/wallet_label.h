#pragma once

#include <string>

#include "engine/core/component.h"

namespace scurry {
class ComponentRegistry;
class Text;
}  // namespace scurry

namespace scurry::game {

/// Keeps a canvas label showing the wallet: `text` with "{total}" in place of the coins banked over every
/// won level and "{coins}" in place of the coins collected in this level so far. Written in the late
/// update whenever it differs, so it may sit on a hidden panel and is right the frame the panel shows.
class WalletLabel : public Component {
public:
    Ref<Text> label;
    std::string text = "{total}";

    static void registerType(ComponentRegistry& registry);

    void lateUpdate() override;

    /// What the label says with `total` banked and `coins` collected in the level.
    std::string wanted(int total, int coins) const;

private:
    int writtenTotal_ = -1;
    int writtenCoins_ = -1;
};

}  // namespace scurry::game
