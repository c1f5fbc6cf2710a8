#pragma once

#include <optional>
#include <vector>

#include "engine/navigation/navigation.h"

namespace scurry {

/// Solids as Recast takes them: three floats a vertex, three indices a triangle.
struct SolidTriangles {
    std::vector<float> vertices;
    std::vector<int> indices;

    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

/// The faces of the boxes, each wound so that its normal points out of its box, without the floor's
/// underside, and cut at the sides of `within` when it is given: every vertex lies inside it. A box with
/// a corner that is not finite stands nowhere and is left out; a box given inside out (a negative half
/// extent) is the same box the right way out.
SolidTriangles trianglesOf(const std::vector<SolidBox>& solids,
                           const std::optional<NavigationBounds>& within);

}  // namespace scurry
