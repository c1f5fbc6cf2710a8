#pragma once

// Exact ray and sphere queries against single solids, for the physics world's query path. Every solid
// is closed: its surface belongs to it.
//
// Rays:
// - A ray starting strictly inside a solid does not see it, as in the usual game engines.
// - A ray starting on the surface sees the solid, at distance 0, only when it heads into the interior.
//   Heading out, or running along the surface, it does not.
// - From outside, the first touch counts, grazing ones included.
// - Hits at distances in [0, maxDistance] count, both ends included.
// - Flat or point-sized solids (zero extents, zero radius) are hit only by rays that reach them from
//   outside; a ray starting on one does not see it.
//
// Sphere overlaps are strict: a query sphere overlaps when its centre is nearer the solid than its
// radius, so merely touching is not enough and containment is. A zero-radius query overlaps a solid
// only when strictly inside it.

#include <optional>

#include "engine/core/math.h"

namespace scurry::geometry {

/// `direction` has unit length.
struct Ray {
    Vec3 origin;
    Vec3 direction;
};

/// The point hit is origin + direction * distance. `normal` has unit length, lies in world space and
/// faces the ray. On a box's edge or corner it is the normal of one of the faces meeting there; a sphere
/// or capsule of zero radius has no surface direction and gives -direction.
struct RayHit {
    float distance;
    Vec3 normal;
};

/// An oriented box; `rotation` has unit length.
struct Box {
    Vec3 center;
    Quat rotation;
    Vec3 halfExtents;
};

struct Sphere {
    Vec3 center;
    float radius;
};

/// The segment a-b swept by `radius`; with a == b it is a sphere.
struct Capsule {
    Vec3 a;
    Vec3 b;
    float radius;
};

std::optional<RayHit> raycast(const Ray& ray, float maxDistance, const Box& box);
std::optional<RayHit> raycast(const Ray& ray, float maxDistance, const Sphere& sphere);
std::optional<RayHit> raycast(const Ray& ray, float maxDistance, const Capsule& capsule);

bool overlaps(const Sphere& query, const Box& box);
bool overlaps(const Sphere& query, const Sphere& sphere);
bool overlaps(const Sphere& query, const Capsule& capsule);

}  // namespace scurry::geometry
