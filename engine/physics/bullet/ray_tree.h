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
        const float ax = (box.lo.x - origin.x) * inverse.x;
        const float bx = (box.hi.x - origin.x) * inverse.x;
        const float ay = (box.lo.y - origin.y) * inverse.y;
        const float by = (box.hi.y - origin.y) * inverse.y;
        const float az = (box.lo.z - origin.z) * inverse.z;
        const float bz = (box.hi.z - origin.z) * inverse.z;
        entry = std::max(std::max(std::min(ax, bx), std::min(ay, by)), std::max(std::min(az, bz), 0.0f));
        return entry <=
               std::min(std::min(std::max(ax, bx), std::max(ay, by)), std::min(std::max(az, bz), reach));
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

/// Four floats worked on at once (SSE or NEON, whichever the machine has).
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = std::int32_t __attribute__((vector_size(16)));

// Both compilers turn these into single min and max instructions.
inline Lanes lanesMin(Lanes a, Lanes b) {
    return a < b ? a : b;
}
inline Lanes lanesMax(Lanes a, Lanes b) {
    return a > b ? a : b;
}

class FixedRayTree {
public:
    /// Every piece of these records becomes a leaf; each record learns its leaf's index.
    void build(const std::vector<PhysicsRecord*>& records);
    /// A record's solid moved: its leaf follows, and the boxes above it grow or shrink on `refit`.
    void update(const PhysicsRecord& record, int leaf);
    void refit();

    const std::vector<FixedSolid>& solids() const { return solids_; }

    /// Calls `visit(solidIndex)` for every leaf whose box the ray enters before the limit, nearer boxes
    /// first; `visit` returns the new limit (the nearest hit so far). A box entered exactly at the limit
    /// is still visited, for the tie rule.
    template <class Visit>
    void walk(const SlabRay& ray, float limit, Visit&& visit) const;

    /// Calls `visit(solidIndex, squaredDistance)` for every leaf whose box comes within `radius` of
    /// `center`.
    template <class Visit>
    void near(Vec3 center, float radius, Visit&& visit) const;

private:
    /// The tree as it is built and refitted: inner nodes have `count` 0 and their children at `first`
    /// and `first + 1`; a leaf holds the one solid `first`. Children come after their parent.
    struct Node {
        Bounds bounds;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    /// The tree as rays walk it: every two levels of the built tree folded into one node of four boxes,
    /// axis by axis, so that a ray meets all four in one pass. A child of ~i is solid i; an empty lane
    /// has a box far away that no ray enters.
    struct Wide {
        Lanes lo[3];
        Lanes hi[3];
        std::int32_t child[4];
    };
    // Below this depth nodes split where it costs rays least, deeper at the middle: so no tree of up to
    // 2^32 solids is deeper than kBuiltDepth, and the walks' stacks hold what the deepest one pushes.
    static constexpr int kCostlySplitDepth = 24;
    static constexpr int kBuiltDepth = kCostlySplitDepth + 32;
    static constexpr int kStackDepth = 3 * kBuiltDepth + 4;

    void split(std::uint32_t node, std::uint32_t begin, std::uint32_t end, int depth);
    /// Folds the built tree below `node` into wide nodes; returns the index of the first.
    std::int32_t fold(std::uint32_t node);

    std::vector<FixedSolid> solids_;
    std::vector<Node> nodes_;
    std::vector<Wide> wide_;
    /// Solid indices while building, grouped by node.
    std::vector<std::uint32_t> order_;
    std::vector<float> costs_;
};

template <class Visit>
void FixedRayTree::walk(const SlabRay& ray, float limit, Visit&& visit) const {
    if (wide_.empty()) {
        return;
    }
    struct Pending {
        std::int32_t node;
        float entry;
    };
    Pending stack[kStackDepth];
    int top = 0;
    std::int32_t at = 0;
    for (;;) {
        const Wide& node = wide_[static_cast<std::size_t>(at)];
        const Lanes ax = (node.lo[0] - ray.origin.x) * ray.inverse.x;
        const Lanes bx = (node.hi[0] - ray.origin.x) * ray.inverse.x;
        const Lanes ay = (node.lo[1] - ray.origin.y) * ray.inverse.y;
        const Lanes by = (node.hi[1] - ray.origin.y) * ray.inverse.y;
        const Lanes az = (node.lo[2] - ray.origin.z) * ray.inverse.z;
        const Lanes bz = (node.hi[2] - ray.origin.z) * ray.inverse.z;
        const Lanes zero = {0.0f, 0.0f, 0.0f, 0.0f};
        const Lanes reach = zero + limit;
        const Lanes entry =
            lanesMax(lanesMax(lanesMin(ax, bx), lanesMin(ay, by)), lanesMax(lanesMin(az, bz), zero));
        const Lanes exit =
            lanesMin(lanesMin(lanesMax(ax, bx), lanesMax(ay, by)), lanesMin(lanesMax(az, bz), reach));
        const LaneMask enters = entry <= exit;
        // Leaves are met at once, nearest first, so that their hits cut the rest short; inner boxes go
        // on the stack farthest first.
        Pending leaves[4];
        int leafCount = 0;
        Pending inner[4];
        int innerCount = 0;
        for (int i = 0; i < 4; ++i) {
            if (!enters[i]) {
                continue;
            }
            const bool leaf = node.child[i] < 0;
            Pending* list = leaf ? leaves : inner;
            int j = leaf ? leafCount++ : innerCount++;
            while (j > 0 && list[j - 1].entry > entry[i]) {
                list[j] = list[j - 1];
                --j;
            }
            list[j] = {node.child[i], entry[i]};
        }
        for (int i = 0; i < leafCount; ++i) {
            if (leaves[i].entry <= limit) {
                limit = visit(static_cast<std::uint32_t>(~leaves[i].node));
            }
        }
        for (int i = innerCount; i-- > 1;) {
            if (inner[i].entry <= limit) {
                stack[top++] = inner[i];
            }
        }
        if (innerCount > 0 && inner[0].entry <= limit) {
            at = inner[0].node;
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
    if (wide_.empty()) {
        return;
    }
    const float reachSq = radius * radius;
    std::int32_t stack[kStackDepth];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Wide& node = wide_[static_cast<std::size_t>(stack[--top])];
        for (int i = 0; i < 4; ++i) {
            const Bounds box{Vec3(node.lo[0][i], node.lo[1][i], node.lo[2][i]),
                             Vec3(node.hi[0][i], node.hi[1][i], node.hi[2][i])};
            const float distanceSq = squaredDistance(center, box);
            if (distanceSq > reachSq) {
                continue;
            }
            if (node.child[i] < 0) {
                visit(static_cast<std::uint32_t>(~node.child[i]), distanceSq);
            } else {
                stack[top++] = node.child[i];
            }
        }
    }
}

}  // namespace scurry
