/*
 * Keeps layer names and a symmetric table of which layers collide, stored as one mask per layer.
 */
#include "engine/core/layers.h"

namespace scurry {

LayerTable::LayerTable() {
    names_[kDefaultLayer] = "Default";
    names_[kIgnoreRaycastLayer] = "Ignore Raycast";
    collisionMasks_.fill(LayerMask::everything());
}

void LayerTable::setName(int layer, std::string name) {
    if (layer == kDefaultLayer || layer == kIgnoreRaycastLayer || layer < 0 || layer >= kLayerCount) {
        return;
    }
    names_[static_cast<std::size_t>(layer)] = std::move(name);
}

std::optional<int> LayerTable::find(std::string_view name) const {
    // Unnamed layers hold empty names, so an empty search would otherwise match the first of them.
    if (name.empty()) {
        return std::nullopt;
    }
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (names_[static_cast<std::size_t>(layer)] == name) {
            return layer;
        }
    }
    return std::nullopt;
}

// Both masks change together, so the order of the pair never matters: setCollides(3, 5, false)
// clears bit 5 for layer 3 and bit 3 for layer 5. Both layers must be 0 to 31, as they index the
// array directly.
void LayerTable::setCollides(int a, int b, bool collide) {
    auto set = [collide](LayerMask& mask, int layer) {
        mask = collide ? mask.with(layer) : LayerMask{mask.bits & ~LayerMask::of(layer).bits};
    };
    set(collisionMasks_[static_cast<std::size_t>(a)], b);
    set(collisionMasks_[static_cast<std::size_t>(b)], a);
}

}  // namespace scurry
