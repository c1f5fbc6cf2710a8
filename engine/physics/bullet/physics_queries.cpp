// Rays and sphere overlaps. A ray walks our own tree of the fixed solids (ray_tree.h) nearest first,
// then the few records that move with bodies, testing each solid exactly; a fan of rays gathers what
// is within its reach once. raycastThroughBullet asks Bullet's own ray test the same question.

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/physics_bodies.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace scurry {

using physics::toBullet;
using physics::toGlm;

namespace {

// Bullet's tree needs an end to a ray: rays said to be endless stop this far away.
constexpr float kFarthest = 1.0e5f;

// Decides solid by solid, since the pieces of one rigid body each carry their own layer, whereas
// being a trigger is a property of the whole record.
struct QueryFilter {
    LayerMask mask;
    QueryTriggers triggers;

    bool accepts(const PhysicsRecord& record, const PhysicsPiece& piece) const {
        return mask.contains(piece.layer) &&
               !(triggers == QueryTriggers::Ignore && record.kind == PhysicsRecord::Kind::Trigger);
    }
};

// Relies on the object's user pointer holding its PhysicsRecord; the cast checks nothing, so an
// object put into the Bullet world without one must not reach these queries.
const PhysicsRecord& recordOf(const btCollisionObject& object) {
    return *static_cast<const PhysicsRecord*>(object.getUserPointer());
}

// Tests the piece's exact solid in world space, not its bounds. The hit's distance runs along
// ray.direction, so callers pass a unit direction to get world units.
std::optional<geometry::RayHit> castAt(const PhysicsRecord& record, const PhysicsPiece& piece,
                                       const geometry::Ray& ray, float reach) {
    switch (piece.shape.kind) {
        case ColliderShape::Kind::Box:
            return geometry::raycast(ray, reach, record.worldBox(piece));
        case ColliderShape::Kind::Sphere:
            return geometry::raycast(ray, reach, record.worldSphere(piece));
        case ColliderShape::Kind::Capsule:
            return geometry::raycast(ray, reach, record.worldCapsule(piece));
    }
    // Reached only when the kind is none of the three above; such a solid counts as a miss, so a
    // new kind needs its own case here and in overlapsAt.
    return std::nullopt;
}

bool overlapsAt(const PhysicsRecord& record, const PhysicsPiece& piece, const geometry::Sphere& sphere) {
    switch (piece.shape.kind) {
        case ColliderShape::Kind::Box:
            return geometry::overlaps(sphere, record.worldBox(piece));
        case ColliderShape::Kind::Sphere:
            return geometry::overlaps(sphere, record.worldSphere(piece));
        case ColliderShape::Kind::Capsule:
            return geometry::overlaps(sphere, record.worldCapsule(piece));
    }
    return false;
}

// Fills in the caller's hit from the winning solid. The point is derived from the distance: from
// origin (0, 1, 0) along (0, 0, 1) at distance 4 it is (0, 1, 4).
void record(RaycastHit& best, const PhysicsRecord& record, const PhysicsPiece& piece,
            const geometry::Ray& ray, float distance, Vec3 normal) {
    best.collider = piece.collider;
    // A trigger riding on a body has record.body set too, yet its hit reports no rigid body; only
    // solids of a Body record name one.
    best.rigidbody = record.kind == PhysicsRecord::Kind::Body ? record.body : nullptr;
    best.distance = distance;
    best.point = ray.origin + ray.direction * distance;
    best.normal = normal;
}

/// The nearest hit so far of one ray. At the same distance the collider that joined the world first wins,
/// so that the answer never depends on the order the solids are visited in.
struct Nearest {
    /// The reach until something is hit.
    float distance;
    std::uint64_t id = 0;
    Vec3 normal{0.0f};
    // Null until something is hit, and the id, normal and metPiece mean nothing before then. Both
    // pointers borrow from the bodies' records, so a Nearest must not be kept beyond its query.
    const PhysicsRecord* metRecord = nullptr;
    const PhysicsPiece* metPiece = nullptr;

    void offer(const std::optional<geometry::RayHit>& hit, std::uint64_t candidate,
               const PhysicsRecord& owner, const PhysicsPiece& solid) {
        // The first hit is taken whatever its distance, because until then `distance` holds the
        // reach and not a hit. After that, with collider 7 held at 2.0, collider 3 at 2.0 replaces
        // it, while collider 9 at 2.0 does not.
        if (hit &&
            (!metRecord || hit->distance < distance || (hit->distance == distance && candidate < id))) {
            distance = hit->distance;
            id = candidate;
            normal = hit->normal;
            metRecord = &owner;
            metPiece = &solid;
        }
    }

    // Applies the same rule as QueryFilter::accepts, but from the layer bit and trigger flag
    // stored in the solid itself, so a rejected solid is dropped without following its record or
    // piece.
    void castFixed(const FixedSolid& solid, const geometry::Ray& ray, QueryFilter filter) {
        if ((solid.layerBit & filter.mask.bits) &&
            !(solid.trigger && filter.triggers == QueryTriggers::Ignore)) {
            offer(solid.cast(ray, distance), solid.id, *solid.record, *solid.piece);
        }
    }

    // Each piece is cast with the distance left by the ones before it, so a hit on one solid of a
    // compound shortens the ray for the rest.
    void castMoving(const PhysicsRecord& candidate, const geometry::Ray& ray, QueryFilter filter) {
        for (const PhysicsPiece& piece : candidate.pieces) {
            if (filter.accepts(candidate, piece)) {
                offer(castAt(candidate, piece, ray, distance), piece.collider->physicsId(), candidate, piece);
            }
        }
    }

    // Leaves `hit` untouched on a miss, so a caller's earlier contents survive a false return.
    bool answer(const geometry::Ray& ray, RaycastHit& hit) const {
        if (!metRecord) {
            return false;
        }
        record(hit, *metRecord, *metPiece, ray, distance, normal);
        return true;
    }
};

/// Bullet's closest-hit callback with the same filter, told which solid of a compound was hit.
class BulletClosestRay final : public btCollisionWorld::ClosestRayResultCallback {
public:
    BulletClosestRay(const btVector3& from, const btVector3& to, QueryFilter filter)
        : ClosestRayResultCallback(from, to), filter_(filter) {}

    // Replaces the base class's group and mask test altogether. One acceptable piece lets the
    // whole object through, as the filter can't yet tell which solid the ray will meet;
    // addSingleResult settles that.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsRecord& candidate =
            recordOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return std::any_of(candidate.pieces.begin(), candidate.pieces.end(),
                           [&](const PhysicsPiece& piece) { return filter_.accepts(candidate, piece); });
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const PhysicsRecord& candidate = recordOf(*result.m_collisionObject);
        // For a compound, Bullet passes the child's index in m_triangleIndex. Without shape info
        // there is no child to tell apart, and index 0 is used.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        const PhysicsPiece& piece = candidate.piece(child);
        if (!filter_.accepts(candidate, piece)) {
            // Returning the fraction unchanged keeps the ray at its present length, so an
            // acceptable solid behind the rejected one can still be found.
            return m_closestHitFraction;
        }
        // Must stay in step with the base class, which takes each result passed on to it as the
        // new closest; setting it before the filter check would pair the hit with a rejected
        // piece.
        hitPiece = &piece;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const PhysicsPiece* hitPiece = nullptr;

private:
    QueryFilter filter_;
};

// Receives the objects whose broadphase boxes meet the sphere's box and keeps the colliders whose
// exact solids meet the sphere. One compound may add several colliders.
class SphereOverlap final : public btBroadphaseAabbCallback {
public:
    SphereOverlap(const geometry::Sphere& sphere, QueryFilter filter, std::vector<Collider*>& out)
        : sphere_(sphere), filter_(filter), out_(out) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const PhysicsRecord& candidate =
            recordOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        for (const PhysicsPiece& piece : candidate.pieces) {
            if (filter_.accepts(candidate, piece) && overlapsAt(candidate, piece, sphere_)) {
                out_.push_back(piece.collider);
            }
        }
        // True asks for the search to go on, since every overlap is wanted and not just the first.
        return true;
    }

private:
    geometry::Sphere sphere_;
    QueryFilter filter_;
    std::vector<Collider*>& out_;
};

}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) {
    RaycastHit ignored;
    return raycast(origin, direction, ignored, maxDistance, mask, triggers);
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) {
    const Vec3 unit = normalizedOrZero(direction);
    // Written as a negation so that a NaN distance is turned away along with negative ones. Zero
    // is allowed.
    if (unit == Vec3(0.0f) || !(maxDistance >= 0.0f)) {
        return false;
    }
    prepare();
    const geometry::Ray ray{origin, unit};
    const SlabRay slab(ray);
    const QueryFilter filter{mask, triggers};
    Nearest nearest{std::min(maxDistance, kFarthest)};
    const std::vector<FixedSolid>& solids = bodies_->fixedTree().solids();
    // The value returned from the visitor is the ray's remaining reach: after a hit at 3 the walk
    // need not open anything that starts beyond 3.
    bodies_->fixedTree().walk(slab, nearest.distance, [&](std::uint32_t index) {
        nearest.castFixed(solids[index], ray, filter);
        return nearest.distance;
    });
    // Comes after the fixed solids, so the ray is already cut to the nearest fixed hit and records
    // whose bounds start behind it are skipped without an exact test.
    for (const PhysicsRecord* candidate : bodies_->movingRecords()) {
        float entry = 0.0f;
        if (slab.enters(candidate->bounds, nearest.distance, entry)) {
            nearest.castMoving(*candidate, ray, filter);
        }
    }
    return nearest.answer(ray, hit);
}

void PhysicsWorld::aim(RayFan& fan, Vec3 origin, float maxDistance, LayerMask mask, QueryTriggers triggers) {
    // A zero axis together with 180 degrees fails the `narrow` test in the other overload, which
    // gives a fan open in every direction.
    aim(fan, origin, Vec3(0.0f), 180.0f, maxDistance, mask, triggers);
}

void PhysicsWorld::aim(RayFan& fan, Vec3 origin, Vec3 axis, float spreadDegrees, float maxDistance,
                       LayerMask mask, QueryTriggers triggers) {
    const Vec3 unitAxis = normalizedOrZero(axis);
    // withinSpread's angle sum holds only for a spread under 90 degrees, so anything wider,
    // negative or NaN, or a missing axis, falls back to a full fan. Its cosine of -1 switches the
    // spread test off, and the z axis is then just a unit placeholder.
    const bool narrow = unitAxis != Vec3(0.0f) && spreadDegrees >= 0.0f && spreadDegrees < 90.0f;
    fan.axis_ = narrow ? unitAxis : Vec3(0.0f, 0.0f, 1.0f);
    fan.cosSpread_ = narrow ? std::cos(glm::radians(spreadDegrees)) : -1.0f;
    fan.sinSpread_ = narrow ? std::sin(glm::radians(spreadDegrees)) : 0.0f;
    fan.origin_ = origin;
    // A reach of -1 marks a fan that can hit nothing: gather leaves its list empty and raycast
    // returns false at once. Negative and NaN distances both end up here.
    fan.reach_ = maxDistance >= 0.0f ? std::min(maxDistance, kFarthest) : -1.0f;
    fan.mask_ = mask;
    fan.triggers_ = triggers;
    prepare();
    gather(fan);
}

namespace {

/// Whether a box may meet a ray that leaves `origin` within the fan's spread: its bounding sphere seen
/// from the origin is at most the spread plus its own angular radius off the axis. Leans to yes.
bool withinSpread(Vec3 origin, Vec3 axis, float cosSpread, float sinSpread, const Bounds& box) {
    if (cosSpread <= -1.0f) {
        return true;
    }
    const Vec3 toCentre = 0.5f * (box.lo + box.hi) - origin;
    // The sphere around the box is padded a little, so that rounding errs towards keeping a box
    // and not towards losing a hit.
    const float radius = 0.5f * glm::length(box.hi - box.lo) * 1.001f + 1e-4f;
    const float distance = glm::length(toCentre);
    // From inside the sphere the box may lie in any direction. Returning here also keeps the
    // division below from meeting zero and sinOwn below 1.
    if (distance <= radius) {
        return true;
    }
    const float sinOwn = radius / distance;
    const float cosOwn = std::sqrt(std::max(0.0f, 1.0f - sinOwn * sinOwn));
    // cos(spread + own): both below 90 degrees, so the sum is below 180 and the cosine falls with it.
    const float cosLimit = cosSpread * cosOwn - sinSpread * sinOwn;
    // Compares cosines scaled by the distance, which spares normalizing toCentre. Padding aside, a
    // spread of 30 degrees and a sphere of radius 5 at distance 10, itself 30 degrees wide, give a
    // limit of cos 60 = 0.5, so the box stays if its centre reaches at least 5 along the axis.
    return glm::dot(toCentre, axis) >= (cosLimit - 1e-4f) * distance;
}

}  // namespace

// Collects what any ray of the fan could meet, sorted by distance from the origin, and stamps the
// fan with the world, generation and version it was gathered from. Both callers run prepare()
// first.
void PhysicsWorld::gather(RayFan& fan) {
    fan.world_ = this;
    fan.worldGeneration_ = bodiesGeneration_;
    fan.candidates_.clear();
    if (fan.reach_ >= 0.0f) {
        const QueryFilter filter{fan.mask_, fan.triggers_};
        const FixedRayTree& tree = bodies_->fixedTree();
        // Room for every solid at once, so that a fan aimed where it has never been before allocates
        // only when the world itself has grown.
        fan.candidates_.reserve(tree.solids().size() + bodies_->movingRecords().size());
        tree.near(fan.origin_, fan.reach_, [&](std::uint32_t index, float distanceSq) {
            const FixedSolid& solid = tree.solids()[index];
            if ((solid.layerBit & filter.mask.bits) &&
                !(solid.trigger && filter.triggers == QueryTriggers::Ignore) &&
                withinSpread(fan.origin_, fan.axis_, fan.cosSpread_, fan.sinSpread_, solid.bounds)) {
                // The bounds are copied into the candidate so that the slab test in raycast needs
                // no look at the solid itself; the index leads back to it for the exact cast.
                fan.candidates_.push_back({solid.bounds.lo, std::sqrt(distanceSq), solid.bounds.hi, index});
            }
        });
        const float reachSq = fan.reach_ * fan.reach_;
        const std::vector<const PhysicsRecord*>& moving = bodies_->movingRecords();
        for (std::uint32_t i = 0; i < moving.size(); ++i) {
            const PhysicsRecord& candidate = *moving[i];
            const float distanceSq = squaredDistance(fan.origin_, candidate.bounds);
            if (distanceSq <= reachSq &&
                withinSpread(fan.origin_, fan.axis_, fan.cosSpread_, fan.sinSpread_, candidate.bounds) &&
                std::any_of(candidate.pieces.begin(), candidate.pieces.end(),
                            [&](const PhysicsPiece& piece) { return filter.accepts(candidate, piece); })) {
                // kMoving marks the index as one into movingRecords() and not into the tree's
                // solids. A moving candidate stands for a whole record, whose pieces are filtered
                // again when cast.
                fan.candidates_.push_back(
                    {candidate.bounds.lo, std::sqrt(distanceSq), candidate.bounds.hi, i | RayFan::kMoving});
            }
        }
        std::sort(fan.candidates_.begin(), fan.candidates_.end(),
                  [](const RayFan::Candidate& a, const RayFan::Candidate& b) {
                      // raycast stops at the first candidate beyond its hit, so this order is
                      // needed for right answers and not just for speed. The index settles ties.
                      return a.nearest < b.nearest || (a.nearest == b.nearest && a.index < b.index);
                  });
    }
    // Last: bringing the tree and the lists up to date does not move anything.
    fan.worldVersion_ = bodies_->queryVersion();
}

bool PhysicsWorld::raycast(RayFan& fan, Vec3 direction, RaycastHit& hit) {
    const Vec3 unit = normalizedOrZero(direction);
    if (unit == Vec3(0.0f) || !(fan.reach_ >= 0.0f)) {
        return false;
    }
    if (glm::dot(unit, fan.axis_) < fan.cosSpread_) {
        // The candidates were gathered for the spread only, so a ray outside it could miss solids.
        // It is cast through the whole world instead, with the fan's own reach and filter.
        return raycast(fan.origin_, direction, hit, fan.reach_, fan.mask_, fan.triggers_);
    }
    prepare();
    // Candidates hold plain indices, which could name other solids once anything has moved, come
    // or gone. The stamps are compared after prepare(), so that changes it makes count too.
    if (fan.world_ != this || fan.worldGeneration_ != bodiesGeneration_ ||
        fan.worldVersion_ != bodies_->queryVersion()) {
        gather(fan);
    }
    const geometry::Ray ray{fan.origin_, unit};
    const SlabRay slab(ray);
    const QueryFilter filter{fan.mask_, fan.triggers_};
    Nearest nearest{fan.reach_};
    const std::vector<FixedSolid>& solids = bodies_->fixedTree().solids();
    const std::vector<const PhysicsRecord*>& moving = bodies_->movingRecords();
    for (const RayFan::Candidate& candidate : fan.candidates_) {
        // Nearest first: nothing further on can come before the hit in hand.
        if (candidate.nearest > nearest.distance) {
            // A candidate at exactly the hit's distance is still tried, because it may win on the
            // lower collider id.
            break;
        }
        float entry = 0.0f;
        if (!slab.enters(Bounds{candidate.lo, candidate.hi}, nearest.distance, entry)) {
            // Unlike the break above, this rules out one box only; those further on may still lie
            // on the ray.
            continue;
        }
        // The flag has to be masked off before the index is used on the moving list.
        if (candidate.index & RayFan::kMoving) {
            nearest.castMoving(*moving[candidate.index & ~RayFan::kMoving], ray, filter);
        } else {
            nearest.castFixed(solids[candidate.index], ray, filter);
        }
    }
    return nearest.answer(ray, hit);
}

bool PhysicsWorld::raycastThroughBullet(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                                        LayerMask mask, QueryTriggers triggers) {
    const Vec3 unit = normalizedOrZero(direction);
    if (unit == Vec3(0.0f) || !(maxDistance >= 0.0f)) {
        return false;
    }
    prepare();
    const float reach = std::min(maxDistance, kFarthest);
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + unit * reach);
    BulletClosestRay callback(from, to, QueryFilter{mask, triggers});
    bodies_->world().rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.hitPiece) {
        return false;
    }
    const PhysicsRecord& candidate = recordOf(*callback.m_collisionObject);
    // Bullet measures a hit as a fraction of the segment from `from` to `to`, whose length is the
    // reach: 0.2 of a reach of 50 is a distance of 10.
    record(hit, candidate, *callback.hitPiece, geometry::Ray{origin, unit},
           callback.m_closestHitFraction * reach, toGlm(callback.m_hitNormalWorld));
    return true;
}

void PhysicsWorld::overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, LayerMask mask,
                                 QueryTriggers triggers) {
    // Cleared before the radius check, so a negative or NaN radius gives an empty list and not the
    // previous query's colliders.
    out.clear();
    if (!(radius >= 0.0f)) {
        return;
    }
    prepare();
    SphereOverlap callback(geometry::Sphere{center, radius}, QueryFilter{mask, triggers}, out);
    // The box is only a first sieve. For radius 2 its corner lies about 3.46 from the centre, so a
    // solid there gets as far as the callback and is rejected by the exact test.
    bodies_->broadphase().aabbTest(toBullet(center - Vec3(radius)), toBullet(center + Vec3(radius)),
                                   callback);
    // The broadphase reports objects in the order of its own tree; sorting by id makes the result
    // independent of that.
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->physicsId() < b->physicsId(); });
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> found;
    overlapSphere(center, radius, found, mask, triggers);
    return found;
}

}  // namespace scurry
