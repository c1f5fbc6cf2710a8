// Rays and sphere overlaps. The fast path walks Bullet's broadphase tree and tests each candidate's
// solids exactly; raycastThroughBullet asks Bullet's own ray test the same question.

#include <algorithm>
#include <optional>

#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/bullet/physics_bodies.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace scurry {

using physics::toBullet;
using physics::toGlm;

namespace {

// Bullet's tree needs an end to a ray: rays said to be endless stop this far away.
constexpr float kFarthest = 1.0e5f;

struct QueryFilter {
    LayerMask mask;
    QueryTriggers triggers;

    bool accepts(const PhysicsRecord& record, const PhysicsPiece& piece) const {
        return mask.contains(piece.layer) &&
               !(triggers == QueryTriggers::Ignore && record.kind == PhysicsRecord::Kind::Trigger);
    }
};

const PhysicsRecord& recordOf(const btCollisionObject& object) {
    return *static_cast<const PhysicsRecord*>(object.getUserPointer());
}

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

/// The closer of two hits; at the same distance the collider that joined the world first, so that
/// the answer never depends on the order Bullet visits things in.
bool closer(float distance, const Collider& collider, const RaycastHit& best) {
    return !best.collider || distance < best.distance ||
           (distance == best.distance && collider.physicsId() < best.collider->physicsId());
}

void record(RaycastHit& best, const PhysicsRecord& record, const PhysicsPiece& piece,
            const geometry::Ray& ray, float distance, Vec3 normal) {
    best.collider = piece.collider;
    best.rigidbody = record.kind == PhysicsRecord::Kind::Body ? record.body : nullptr;
    best.distance = distance;
    best.point = ray.origin + ray.direction * distance;
    best.normal = normal;
}

class ClosestRay final : public btBroadphaseRayCallback {
public:
    ClosestRay(const geometry::Ray& ray, float reach, QueryFilter filter)
        : ray_(ray), reach_(reach), filter_(filter) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = ray.direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / ray.direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = reach;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const PhysicsRecord& candidate =
            recordOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        for (const PhysicsPiece& piece : candidate.pieces) {
            if (!filter_.accepts(candidate, piece)) {
                continue;
            }
            const float reach = best.collider ? best.distance : reach_;
            auto hit = castAt(candidate, piece, ray_, reach);
            if (hit && closer(hit->distance, *piece.collider, best)) {
                record(best, candidate, piece, ray_, hit->distance, hit->normal);
            }
        }
        return true;
    }

    RaycastHit best;

private:
    geometry::Ray ray_;
    float reach_;
    QueryFilter filter_;
};

/// Bullet's closest-hit callback with the same filter, told which solid of a compound was hit.
class BulletClosestRay final : public btCollisionWorld::ClosestRayResultCallback {
public:
    BulletClosestRay(const btVector3& from, const btVector3& to, QueryFilter filter)
        : ClosestRayResultCallback(from, to), filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsRecord& candidate =
            recordOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return std::any_of(candidate.pieces.begin(), candidate.pieces.end(),
                           [&](const PhysicsPiece& piece) { return filter_.accepts(candidate, piece); });
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const PhysicsRecord& candidate = recordOf(*result.m_collisionObject);
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        const PhysicsPiece& piece = candidate.piece(child);
        if (!filter_.accepts(candidate, piece)) {
            return m_closestHitFraction;
        }
        hitPiece = &piece;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const PhysicsPiece* hitPiece = nullptr;

private:
    QueryFilter filter_;
};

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
    if (unit == Vec3(0.0f) || !(maxDistance >= 0.0f)) {
        return false;
    }
    prepare();
    const float reach = std::min(maxDistance, kFarthest);
    const geometry::Ray ray{origin, unit};
    ClosestRay callback(ray, reach, QueryFilter{mask, triggers});
    bodies_->broadphase().rayTest(toBullet(origin), toBullet(origin + unit * reach), callback);
    if (!callback.best.collider) {
        return false;
    }
    hit = callback.best;
    return true;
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
    record(hit, candidate, *callback.hitPiece, geometry::Ray{origin, unit},
           callback.m_closestHitFraction * reach, toGlm(callback.m_hitNormalWorld));
    return true;
}

void PhysicsWorld::overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, LayerMask mask,
                                 QueryTriggers triggers) {
    out.clear();
    if (!(radius >= 0.0f)) {
        return;
    }
    prepare();
    SphereOverlap callback(geometry::Sphere{center, radius}, QueryFilter{mask, triggers}, out);
    bodies_->broadphase().aabbTest(toBullet(center - Vec3(radius)), toBullet(center + Vec3(radius)),
                                   callback);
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
