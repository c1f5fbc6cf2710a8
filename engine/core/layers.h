#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace scurry {

inline constexpr int kLayerCount = 32;

/// A set of layers: bit n stands for layer n.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask everything() { return LayerMask{0xFFFFFFFFu}; }
    static constexpr LayerMask of(int layer) { return LayerMask{1u << static_cast<unsigned>(layer)}; }
    constexpr bool contains(int layer) const { return (bits >> static_cast<unsigned>(layer)) & 1u; }
    constexpr LayerMask with(int layer) const { return LayerMask{bits | of(layer).bits}; }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
/// What a query looks at when it is given no mask: every layer but "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers{~(1u << kIgnoreRaycastLayer)};

/// The names of the 32 layers and which pairs of layers collide. Layer 0 is "Default" and layer 2
/// "Ignore Raycast"; a scene file names the others. Every pair collides until told otherwise.
class LayerTable {
public:
    LayerTable();

    const std::string& name(int layer) const { return names_.at(static_cast<std::size_t>(layer)); }
    /// Names layer 3 to 31; the two built-in names stay.
    void setName(int layer, std::string name);
    /// The layer of this name, or nothing.
    std::optional<int> find(std::string_view name) const;

    bool collides(int a, int b) const { return collisionMasks_[static_cast<std::size_t>(a)].contains(b); }
    void setCollides(int a, int b, bool collide);
    /// The layers that layer `layer` collides with.
    LayerMask collisionMask(int layer) const { return collisionMasks_[static_cast<std::size_t>(layer)]; }

    bool operator==(const LayerTable&) const = default;

private:
    std::array<std::string, kLayerCount> names_;
    std::array<LayerMask, kLayerCount> collisionMasks_;
};

}  // namespace scurry
