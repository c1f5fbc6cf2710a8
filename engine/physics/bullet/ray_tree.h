#pragma once

// Our own bounding-volume tree over the solids that do not move by themselves (colliders under no
// rigid body: walls, floors, fixed furniture, fixed triggers), for the rays. Bullet's broadphase tree
// is built for pairs of moving things and is slow to walk for a ray; this one is a flat array of
// nodes, built when the fixed solids change and refitted when one of them is moved, and walked
// nearest first so that a ray stops at the first solid it meets.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/shape_queries.h"

namespace scurry {

struct PhysicsRecord;
struct PhysicsPiece;

/// An axis-aligned box, closed.
struct Bounds {
    Vec3 lo{0.0f};
    Vec3 hi{0.0f};
};

/// A ray as the slab tests want it: a component of 0 gets a huge inverse, so a slab it runs along is
/// all or nothing.
struct SlabRay {
    Vec3 origin;
    Vec3 inverse;

    explicit SlabRay(const geometry::Ray& ray);
    /// Where the ray enters the box, if it does by `reach`; a ray that starts inside enters at 0.
    bool enters(const Bounds& box, float reach, float& entry) const {
        const Vec3 a = (box.lo - origin) * inverse;
        const Vec3 b = (box.hi - origin) * inverse;
        const Vec3 near = glm::min(a, b);
        const Vec3 far = glm::max(a, b);
        const float in = std::max(std::max(near.x, near.y), std::max(near.z, 0.0f));
        const float out = std::min(std::min(far.x, far.y), std::min(far.z, reach));
        entry = in;
        return in <= out;
    }
};

/// Squared distance from a point to a box; 0 inside.
inline float squaredDistance(Vec3 point, const Bounds& box) {
    const Vec3 offset = point - glm::clamp(point, box.lo, box.hi);
    return glm::dot(offset, offset);
}

/// One fixed solid, in world space, with what the query filters ask of it.
struct FixedSolid {
    /// Slightly larger than the solid, so that rounding never loses a grazing hit.
    Bounds bounds;
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    /// Box: the box. Sphere: `box.center` and `capsule.radius`. Capsule: the capsule.
    geometry::Box box{};
    geometry::Capsule capsule{};
    std::uint32_t layerBit = 0;
    bool trigger = false;
    /// The collider's id, for the tie rule.
    std::uint64_t id = 0;
    const PhysicsRecord* record = nullptr;
    const PhysicsPiece* piece = nullptr;

    std::optional<geometry::RayHit> cast(const geometry::Ray& ray, float reach) const;
};

/// A solid's bounds, grown a little for rounding.
Bounds boundsOf(const geometry::Box& box);
Bounds boundsOf(const geometry::Capsule& capsule);

class FixedRayTree {
public:
    /// Every piece of these records becomes a leaf; each record learns its leaf's index.
    void build(const std::vector<PhysicsRecord*>& records);
    /// A record's solid moved: its leaf follows, and the boxes above it grow or shrink on `refit`.
    void update(const PhysicsRecord& record, int leaf);
    void refit();

    const std::vector<FixedSolid>& solids() const { return solids_; }

    /// Calls `visit(solidIndex, limit)` for every leaf whose box the ray enters before `limit`, nearer
    /// boxes first; `visit` returns the new limit (the nearest hit so far). A box entered exactly at the
    /// limit is still visited, for the tie rule.
    template <class Visit>
    void walk(const SlabRay& ray, float limit, Visit&& visit) const;

    /// Calls `visit(solidIndex, squaredDistance)` for every leaf whose box comes within `radius` of
    /// `center`.
    template <class Visit>
    void near(Vec3 center, float radius, Visit&& visit) const;

private:
    /// Inner nodes have `count` 0 and their children at `first` and `first + 1`; a leaf holds the one
    /// solid `first`. Children come after their parent.
    struct Node {
        Bounds bounds;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    // Below this depth nodes split where it costs rays least, deeper at the middle: so no tree of up to
    // 2^32 solids is deeper than the stack.
    static constexpr int kCostlySplitDepth = 24;
    static constexpr int kStackDepth = 64;

    void split(std::uint32_t node, std::uint32_t begin, std::uint32_t end, int depth);

    std::vector<FixedSolid> solids_;
    std::vector<Node> nodes_;
    /// Solid indices while building, grouped by node.
    std::vector<std::uint32_t> order_;
    std::vector<float> costs_;
};

template <class Visit>
void FixedRayTree::walk(const SlabRay& ray, float limit, Visit&& visit) const {
    if (nodes_.empty()) {
        return;
    }
    struct Pending {
        std::uint32_t node;
        float entry;
    };
    Pending stack[kStackDepth];
    int top = 0;
    float entry = 0.0f;
    if (!ray.enters(nodes_[0].bounds, limit, entry)) {
        return;
    }
    std::uint32_t at = 0;
    for (;;) {
        const Node& node = nodes_[at];
        bool descend = false;
        if (node.count > 0) {
            limit = visit(node.first, limit);
        } else {
            float entryA = 0.0f;
            float entryB = 0.0f;
            const bool a = ray.enters(nodes_[node.first].bounds, limit, entryA);
            const bool b = ray.enters(nodes_[node.first + 1].bounds, limit, entryB);
            if (a && b) {
                const bool aFirst = entryA <= entryB;
                stack[top++] = {aFirst ? node.first + 1 : node.first, aFirst ? entryB : entryA};
                at = aFirst ? node.first : node.first + 1;
                descend = true;
            } else if (a || b) {
                at = a ? node.first : node.first + 1;
                descend = true;
            }
        }
        if (descend) {
            continue;
        }
        // The nearest pending box that still starts before the nearest hit.
        while (top > 0 && stack[top - 1].entry > limit) {
            --top;
        }
        if (top == 0) {
            return;
        }
        at = stack[--top].node;
    }
}

template <class Visit>
void FixedRayTree::near(Vec3 center, float radius, Visit&& visit) const {
    if (nodes_.empty()) {
        return;
    }
    const float reachSq = radius * radius;
    std::uint32_t stack[kStackDepth];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[stack[--top]];
        const float distanceSq = squaredDistance(center, node.bounds);
        if (distanceSq > reachSq) {
            continue;
        }
        if (node.count > 0) {
            visit(node.first, distanceSq);
        } else {
            stack[top++] = node.first;
            stack[top++] = node.first + 1;
        }
    }
}

}  // namespace scurry
