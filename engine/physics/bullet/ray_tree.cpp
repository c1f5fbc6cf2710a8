/*
 * Turns the pieces of fixed records into world-space solids and arranges them in a tree for ray
 * and sphere walks. `build` fills `solids_`, `split` groups them into binary `nodes_` without
 * setting boxes, and `refit` computes the boxes and folds the nodes into `wide_`, the form the
 * walks read. A moved record goes through `update`, which rewrites only its solids, so `refit`
 * must follow before the walks see the new boxes.
 */
#include "engine/physics/bullet/ray_tree.h"

#include <cmath>
#include <limits>

#include "engine/physics/bullet/physics_bodies.h"

namespace scurry {

namespace {

// Any ray component smaller than this counts as 0 for the slab tests; 1 / it stays finite.
constexpr float kHugeInverse = 1.0e30f;

float largest(Vec3 v) {
    return std::max(std::max(std::abs(v.x), std::abs(v.y)), std::abs(v.z));
}

/// The box about `center` reaching `extent` each way, grown by a little more than the exact tests'
/// rounding at that size and place.
Bounds grown(Vec3 center, Vec3 extent) {
    // The leading 1 keeps some margin even at the origin. A center 100 along x with an extent of 1
    // gets 1e-4 * (1 + 100 + 1), about 0.01 on each side.
    const Vec3 margin(1e-4f * (1.0f + largest(center) + largest(extent)));
    return {center - extent - margin, center + extent + margin};
}

// Half the surface is enough because areas are only compared with each other: a 1 by 2 by 3 box
// gives 2 + 6 + 3 = 11.
float halfArea(const Bounds& box) {
    const Vec3 size = glm::max(box.hi - box.lo, Vec3(0.0f));
    return size.x * size.y + size.y * size.z + size.z * size.x;
}

Bounds joined(const Bounds& a, const Bounds& b) {
    return {glm::min(a.lo, b.lo), glm::max(a.hi, b.hi)};
}

// The solid keeps pointers to `record` and `piece`, so both must stay where they are for as long
// as the solid is used.
FixedSolid solidOf(const PhysicsRecord& record, const PhysicsPiece& piece) {
    FixedSolid solid;
    solid.kind = piece.shape.kind;
    solid.layerBit = LayerMask::of(piece.layer).bits;
    solid.trigger = record.kind == PhysicsRecord::Kind::Trigger;
    solid.id = piece.collider->physicsId();
    solid.record = &record;
    solid.piece = &piece;
    switch (piece.shape.kind) {
        case ColliderShape::Kind::Box:
            solid.box = record.worldBox(piece);
            solid.bounds = boundsOf(solid.box);
            break;
        case ColliderShape::Kind::Sphere: {
            const geometry::Sphere sphere = record.worldSphere(piece);
            solid.box.center = sphere.center;
            // A sphere is a capsule whose ends coincide, which lets it share the capsule's bounds;
            // `cast` takes its center from `box`.
            solid.capsule = {sphere.center, sphere.center, sphere.radius};
            solid.bounds = boundsOf(solid.capsule);
            break;
        }
        case ColliderShape::Kind::Capsule:
            solid.capsule = record.worldCapsule(piece);
            solid.bounds = boundsOf(solid.capsule);
            break;
    }
    return solid;
}

}  // namespace

SlabRay::SlabRay(const geometry::Ray& ray) : origin(ray.origin) {
    for (int i = 0; i < 3; ++i) {
        // With a finite inverse, an origin lying exactly on a slab's face gives 0 * 1e30 = 0,
        // where infinity would give NaN. The sign of a tiny component is dropped, which is
        // harmless because `enters` sorts each pair of distances.
        inverse[i] =
            std::abs(ray.direction[i]) < 1.0f / kHugeInverse ? kHugeInverse : 1.0f / ray.direction[i];
    }
}

Bounds boundsOf(const geometry::Box& box) {
    const glm::mat3 turn = glm::mat3_cast(box.rotation);
    Vec3 extent(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // Each turned axis adds its reach without sign. Half extents (2, 1, 1) turned 45 degrees
        // about y reach 0.707 * 2 + 0.707 * 1, about 2.12, along x.
        extent += glm::abs(turn[axis]) * box.halfExtents[axis];
    }
    return grown(box.center, extent);
}

Bounds boundsOf(const geometry::Capsule& capsule) {
    const Vec3 center = 0.5f * (capsule.a + capsule.b);
    return grown(center, 0.5f * glm::abs(capsule.b - capsule.a) + Vec3(capsule.radius));
}

std::optional<geometry::RayHit> FixedSolid::cast(const geometry::Ray& ray, float reach) const {
    switch (kind) {
        case ColliderShape::Kind::Box:
            return geometry::raycast(ray, reach, box);
        case ColliderShape::Kind::Sphere:
            return geometry::raycast(ray, reach, geometry::Sphere{box.center, capsule.radius});
        case ColliderShape::Kind::Capsule:
            return geometry::raycast(ray, reach, capsule);
    }
    return std::nullopt;
}

void FixedRayTree::build(const std::vector<PhysicsRecord*>& records) {
    solids_.clear();
    nodes_.clear();
    wide_.clear();
    for (PhysicsRecord* record : records) {
        // A record's pieces lie side by side from this index on, which `update` relies on: records
        // of 2, 1 and 3 pieces get 0, 2 and 3.
        record->treeLeaf = static_cast<int>(solids_.size());
        for (const PhysicsPiece& piece : record->pieces) {
            solids_.push_back(solidOf(*record, piece));
        }
    }
    // Empty `wide_` makes the walks return at once, and a count of 0 would wrap in `2 * count - 1`
    // below.
    if (solids_.empty()) {
        return;
    }
    const auto count = static_cast<std::uint32_t>(solids_.size());
    order_.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        order_[i] = i;
    }
    costs_.resize(count);
    // A binary tree with one solid per leaf has exactly this many nodes: 5 solids make 9.
    nodes_.reserve(2 * count - 1);
    nodes_.emplace_back();
    split(0, 0, count, 0);
    refit();
}

// Splits the solids at `order_[begin, end)`, a range that must not be empty, and recurses until
// each leaf holds one. `costs_` is shared by all levels, which works because a level is done with
// it before it recurses.
void FixedRayTree::split(std::uint32_t node, std::uint32_t begin, std::uint32_t end, int depth) {
    if (end - begin == 1) {
        nodes_[node].first = order_[begin];
        nodes_[node].count = 1;
        return;
    }
    auto centre = [this](std::uint32_t solid, int axis) {
        const Bounds& box = solids_[solid].bounds;
        // Twice the center; the half is left out since these values are only compared.
        return box.lo[axis] + box.hi[axis];
    };
    auto byAxis = [&](int axis) {
        std::sort(order_.begin() + begin, order_.begin() + end, [&](std::uint32_t a, std::uint32_t b) {
            const float ca = centre(a, axis);
            const float cb = centre(b, axis);
            // Breaking ties by index gives one fixed order per axis, whatever order the previous
            // trial left. The final sort therefore restores the order in which `middle` was
            // chosen.
            return ca < cb || (ca == cb && a < b);
        });
    };
    // The fallback if no trial finds a finite cost, and the split used at depth. With two or more
    // solids it leaves neither side empty.
    std::uint32_t middle = begin + (end - begin) / 2;
    int axis = 0;
    if (depth < kCostlySplitDepth) {
        // Surface-area heuristic: the split that a ray through the node's box expects to cost least.
        float best = std::numeric_limits<float>::infinity();
        for (int trial = 0; trial < 3; ++trial) {
            byAxis(trial);
            Bounds right = solids_[order_[end - 1]].bounds;
            for (std::uint32_t i = end - 1; i > begin; --i) {
                right = joined(right, solids_[order_[i]].bounds);
                // The cost of putting everything from `i` on to the right: box area times number
                // of solids. The sweep runs backward so that the box only has to grow.
                costs_[i] = halfArea(right) * static_cast<float>(end - i);
            }
            Bounds left = solids_[order_[begin]].bounds;
            for (std::uint32_t i = begin + 1; i < end; ++i) {
                // `left` holds the solids before `i` here. One solid in area 3 against three in
                // area 10 costs 3 * 1 + 10 * 3 = 33.
                const float cost = halfArea(left) * static_cast<float>(i - begin) + costs_[i];
                if (cost < best) {
                    best = cost;
                    middle = i;
                    axis = trial;
                }
                left = joined(left, solids_[order_[i]].bounds);
            }
        }
    } else {
        // An inverted box that the first join replaces. Splitting along the axis where centers
        // spread widest still halves the count, so at most 32 more levels follow.
        Bounds centres{Vec3(std::numeric_limits<float>::infinity()),
                       Vec3(-std::numeric_limits<float>::infinity())};
        for (std::uint32_t i = begin; i < end; ++i) {
            const Bounds& box = solids_[order_[i]].bounds;
            centres = joined(centres, Bounds{box.lo + box.hi, box.lo + box.hi});
        }
        const Vec3 size = centres.hi - centres.lo;
        axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    }
    byAxis(axis);
    // Both children are added before either is split, so they stay neighbours and come after their
    // parent. Nodes are reached by index because adding to the vector may move them.
    const auto children = static_cast<std::uint32_t>(nodes_.size());
    nodes_[node].first = children;
    nodes_[node].count = 0;
    nodes_.emplace_back();
    nodes_.emplace_back();
    split(children, begin, middle, depth + 1);
    split(children + 1, middle, end, depth + 1);
}

// `leaf` must be the index the last `build` gave this record, and the number of pieces must not
// have changed since.
void FixedRayTree::update(const PhysicsRecord& record, int leaf) {
    for (std::size_t i = 0; i < record.pieces.size(); ++i) {
        solids_[static_cast<std::size_t>(leaf) + i] = solidOf(record, record.pieces[i]);
    }
}

void FixedRayTree::refit() {
    // Going backward reaches both children before their parent, so one pass is enough.
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        Node& node = nodes_[i];
        node.bounds = node.count > 0 ? solids_[node.first].bounds
                                     : joined(nodes_[node.first].bounds, nodes_[node.first + 1].bounds);
    }
    wide_.clear();
    if (!nodes_.empty()) {
        fold(0);
    }
}

std::int32_t FixedRayTree::fold(std::uint32_t node) {
    // Taken before recursing, since each nested `fold` appends nodes of its own.
    const auto index = static_cast<std::int32_t>(wide_.size());
    wide_.emplace_back();
    std::uint32_t lanes[4] = {node, 0, 0, 0};
    int count = 1;
    // Open the largest inner box until four are in hand.
    while (count < 4) {
        int widest = -1;
        for (int i = 0; i < count; ++i) {
            if (nodes_[lanes[i]].count == 0 &&
                (widest < 0 || halfArea(nodes_[lanes[i]].bounds) > halfArea(nodes_[lanes[widest]].bounds))) {
                widest = i;
            }
        }
        // Only leaves are left, as in a tree of one solid, where three lanes stay empty.
        if (widest < 0) {
            break;
        }
        // The first child takes its parent's lane and the second a new one, so each opening adds
        // one box.
        const std::uint32_t first = nodes_[lanes[widest]].first;
        lanes[widest] = first;
        lanes[count++] = first + 1;
    }
    for (int i = 0; i < 4; ++i) {
        // An empty lane: a point so far off that every ray leaves it behind and every sphere misses it.
        Bounds box{Vec3(1e30f), Vec3(1e30f)};
        std::int32_t child = 0;
        if (i < count) {
            const Node& lane = nodes_[lanes[i]];
            box = lane.bounds;
            // The complement makes even solid 0 negative (-1), so the walks tell solids from wide
            // nodes by sign.
            child = lane.count > 0 ? ~static_cast<std::int32_t>(lane.first) : fold(lanes[i]);
        }
        // Looked up after the recursive call, which may have moved the vector's contents.
        Wide& wide = wide_[static_cast<std::size_t>(index)];
        for (int axis = 0; axis < 3; ++axis) {
            wide.lo[axis][i] = box.lo[axis];
            wide.hi[axis][i] = box.hi[axis];
        }
        wide.child[i] = child;
    }
    return index;
}

}  // namespace scurry
