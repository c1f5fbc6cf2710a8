#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace scurry {

/// The walker a navigation mesh is built for (unit: m).
struct NavigationAgent {
    float radius = 0.15f;
    float height = 0.3f;
    /// The highest step it walks up.
    float climb = 0.05f;
};

/// A solid box in world space: what the mesh is rasterized from.
struct SolidBox {
    Vec3 center{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 halfExtents{0.5f};
};

/// A box in world space along the axes: the part of the world a mesh is built over.
struct NavigationBounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
};

/// Where an agent can walk: the tops of solid boxes with room above them for its height, kept its
/// radius away from every edge and wall, as one Detour mesh. Built once, then asked for walks.
class NavigationMesh {
public:
    ~NavigationMesh();
    NavigationMesh(const NavigationMesh&) = delete;
    NavigationMesh& operator=(const NavigationMesh&) = delete;

    /// The mesh over the boxes, or over what of them lies `within` those bounds when they are given: a
    /// box across their sides is cut at them. A box with a corner that is not finite is left out.
    /// Nothing, with `error` saying why, when no walkable surface comes out of the boxes, and when the
    /// grid they are rasterized on would hold more cells than a build may take (50 m square in all,
    /// 400 m along a side, 80 m from the lowest solid to the highest): a level that big is refused
    /// rather than built in gigabytes.
    static std::unique_ptr<NavigationMesh> build(
        const std::vector<SolidBox>& solids, const NavigationAgent& agent, std::string& error,
        const std::optional<NavigationBounds>& within = std::nullopt);
    /// The corners of the walk from `from` towards `to`, both ends included, on the mesh. When `to`
    /// cannot be reached, the walk ends at the reachable point nearest to it. Empty when `from` is not
    /// on the mesh (within half a metre) and when either point is not finite.
    std::vector<Vec3> findPath(Vec3 from, Vec3 to) const;
    /// Whether the walk from `from` ends within `tolerance` (across the floor, m) of `to`.
    bool reaches(Vec3 from, Vec3 to, float tolerance) const;

private:
    struct Detour;
    explicit NavigationMesh(std::unique_ptr<Detour> detour);
    std::unique_ptr<Detour> detour_;
};

}  // namespace scurry
