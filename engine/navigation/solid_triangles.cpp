#include "engine/navigation/solid_triangles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace scurry {

namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// A box's corners in world space, corner i at +x when bit 0 is set, +y for bit 1, +z for bit 2.
struct Corners {
    std::array<Vec3, 8> at;
    /// The box's turn, of length 1.
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// The box's corners; nothing when one of them is not finite or the box has no turn.
std::optional<Corners> cornersOf(const SolidBox& box) {
    Corners corners;
    corners.rotation = box.rotation;
    const float length = glm::length(box.rotation);
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return std::nullopt;
    }
    // A turn a little off length 1 is taken as it is, as the physics takes it.
    if (std::abs(length - 1.0f) > 1e-3f) {
        corners.rotation = box.rotation / length;
    }
    const Vec3 half = glm::abs(box.halfExtents);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                         (corner & 4) ? half.z : -half.z);
        Vec3& world = corners.at[static_cast<std::size_t>(corner)];
        world = box.center + corners.rotation * local;
        if (!finite(world)) {
            return std::nullopt;
        }
    }
    return corners;
}

/// The triangles of one box, every face wound so that its normal points out of its box: Recast takes
/// a face whose normal points up for ground.
void addBoxTriangles(const Corners& corners, SolidTriangles& triangles) {
    const int first = triangles.vertexCount();
    for (const Vec3& corner : corners.at) {
        triangles.vertices.insert(triangles.vertices.end(), {corner.x, corner.y, corner.z});
    }
    // Each face: the axis it is across, its side, and its four corners in turn around it.
    struct Face {
        int axis;
        float side;
        std::array<int, 4> corners;
    };
    static constexpr std::array<Face, 6> kFaces{{{0, -1, {0, 2, 6, 4}},
                                                 {0, 1, {1, 5, 7, 3}},
                                                 {1, -1, {0, 4, 5, 1}},
                                                 {1, 1, {2, 3, 7, 6}},
                                                 {2, -1, {0, 1, 3, 2}},
                                                 {2, 1, {4, 6, 7, 5}}}};
    const auto corner = [&](int index) { return corners.at[static_cast<std::size_t>(index)]; };
    for (const Face& face : kFaces) {
        Vec3 outward(0.0f);
        outward[face.axis] = face.side;
        outward = corners.rotation * outward;
        std::array<int, 4> c = face.corners;
        const Vec3 normal = glm::cross(corner(c[1]) - corner(c[0]), corner(c[2]) - corner(c[0]));
        if (glm::dot(normal, outward) < 0.0f) {
            std::reverse(c.begin(), c.end());
        }
        triangles.indices.insert(triangles.indices.end(), {first + c[0], first + c[1], first + c[2]});
        triangles.indices.insert(triangles.indices.end(), {first + c[0], first + c[2], first + c[3]});
    }
}

Vec3 vertexAt(const SolidTriangles& triangles, int index) {
    const float* v = &triangles.vertices[static_cast<std::size_t>(index) * 3];
    return Vec3(v[0], v[1], v[2]);
}

/// How much the triangle starting at index `t` faces up: its normal's y, from -1 to 1 (0 for a triangle
/// without area).
float facingUp(const SolidTriangles& triangles, std::size_t t) {
    const Vec3 a = vertexAt(triangles, triangles.indices[t]);
    const Vec3 normal = glm::cross(vertexAt(triangles, triangles.indices[t + 1]) - a,
                                   vertexAt(triangles, triangles.indices[t + 2]) - a);
    const float up = glm::normalize(normal).y;
    return std::isfinite(up) ? up : 0.0f;
}

float highestOf(const SolidTriangles& triangles, std::size_t t) {
    return std::max({vertexAt(triangles, triangles.indices[t]).y,
                     vertexAt(triangles, triangles.indices[t + 1]).y,
                     vertexAt(triangles, triangles.indices[t + 2]).y});
}

/// Leaves out the faces that look down from below the lowest face that looks up: the underside of the
/// floor. Nothing stands beneath it, and rasterized it would put a second span in every column of the
/// grid, doubling the memory of a build for the same mesh.
void dropUndersides(SolidTriangles& triangles) {
    constexpr float kLevel = 0.99f;
    float lowestUp = std::numeric_limits<float>::max();
    for (std::size_t t = 0; t + 2 < triangles.indices.size(); t += 3) {
        if (facingUp(triangles, t) > kLevel) {
            lowestUp = std::min(lowestUp, highestOf(triangles, t));
        }
    }
    std::size_t kept = 0;
    for (std::size_t t = 0; t + 2 < triangles.indices.size(); t += 3) {
        if (facingUp(triangles, t) < -kLevel && highestOf(triangles, t) < lowestUp) {
            continue;
        }
        std::copy_n(triangles.indices.begin() + static_cast<std::ptrdiff_t>(t), 3,
                    triangles.indices.begin() + static_cast<std::ptrdiff_t>(kept));
        kept += 3;
    }
    triangles.indices.resize(kept);
}

bool inside(Vec3 point, const NavigationBounds& bounds) {
    return glm::all(glm::greaterThanEqual(point, bounds.min)) &&
           glm::all(glm::lessThanEqual(point, bounds.max));
}

using Polygon = std::vector<glm::dvec3>;

/// What of `polygon` lies on the inner side of one side of the bounds: where coordinate `axis` is at
/// least `limit`, or at most `limit` for an upper side. Worked in double so that far corners cut true.
Polygon cutAt(const Polygon& polygon, int axis, double limit, bool upper) {
    Polygon kept;
    const auto within = [&](const glm::dvec3& p) { return upper ? limit - p[axis] : p[axis] - limit; };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::dvec3& a = polygon[i];
        const glm::dvec3& b = polygon[(i + 1) % polygon.size()];
        const double inA = within(a);
        const double inB = within(b);
        if (inA >= 0.0) {
            kept.push_back(a);
        }
        if ((inA >= 0.0) != (inB >= 0.0)) {
            glm::dvec3 crossing = a + (b - a) * (inA / (inA - inB));
            // Exactly on the side, whatever the rounding.
            crossing[axis] = limit;
            kept.push_back(crossing);
        }
    }
    return kept;
}

/// The part of the triangle inside the bounds, as a fan of triangles added to `out`.
void addCutTriangle(const std::array<Vec3, 3>& corners, const NavigationBounds& bounds, SolidTriangles& out) {
    Polygon polygon(corners.begin(), corners.end());
    for (int axis = 0; axis < 3 && polygon.size() >= 3; ++axis) {
        polygon = cutAt(polygon, axis, bounds.min[axis], false);
        polygon = cutAt(polygon, axis, bounds.max[axis], true);
    }
    if (polygon.size() < 3) {
        return;
    }
    const int first = out.vertexCount();
    for (const glm::dvec3& p : polygon) {
        // Cut exactly at the sides, so the float of each coordinate stays inside them.
        const Vec3 point = glm::clamp(Vec3(p), bounds.min, bounds.max);
        out.vertices.insert(out.vertices.end(), {point.x, point.y, point.z});
    }
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
        out.indices.insert(out.indices.end(), {first, first + i, first + i + 1});
    }
}

/// The triangles, in the same order, with only the vertices they use; a triangle across a side of the
/// bounds is cut at it, and one outside is left out.
SolidTriangles cutTo(const SolidTriangles& triangles, const NavigationBounds& bounds) {
    SolidTriangles out;
    std::vector<int> moved(static_cast<std::size_t>(triangles.vertexCount()), -1);
    for (std::size_t t = 0; t + 2 < triangles.indices.size(); t += 3) {
        const std::array<Vec3, 3> corners{vertexAt(triangles, triangles.indices[t]),
                                          vertexAt(triangles, triangles.indices[t + 1]),
                                          vertexAt(triangles, triangles.indices[t + 2])};
        if (!std::all_of(corners.begin(), corners.end(), [&](Vec3 c) { return inside(c, bounds); })) {
            addCutTriangle(corners, bounds, out);
            continue;
        }
        for (std::size_t k = 0; k < 3; ++k) {
            int& index = moved[static_cast<std::size_t>(triangles.indices[t + k])];
            if (index < 0) {
                index = out.vertexCount();
                out.vertices.insert(out.vertices.end(), {corners[k].x, corners[k].y, corners[k].z});
            }
            out.indices.push_back(index);
        }
    }
    return out;
}

}  // namespace

SolidTriangles trianglesOf(const std::vector<SolidBox>& solids,
                           const std::optional<NavigationBounds>& within) {
    SolidTriangles triangles;
    for (const SolidBox& box : solids) {
        if (const std::optional<Corners> corners = cornersOf(box)) {
            addBoxTriangles(*corners, triangles);
        }
    }
    dropUndersides(triangles);
    if (!within) {
        return triangles;
    }
    return cutTo(triangles, *within);
}

}  // namespace scurry
