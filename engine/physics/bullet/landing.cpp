#include "engine/physics/bullet/landing.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/physics_bodies.h"
#include "engine/physics/rigidbody.h"

namespace scurry {

using physics::toBullet;

namespace {

// Within this a pair is touching, as the contact events count it (unit: m).
constexpr btScalar kTouching = 0.01f;
// How far short of the solid it meets a body comes back (unit: m).
constexpr float kShortOf = 0.005f;
// A way shorter than this is no way at all (unit: m).
constexpr float kNoWay = 1e-4f;

bool contains(const std::vector<std::uint64_t>& ids, std::uint64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

/// The first solid that a shape swept from `from` to `to` meets: not the body itself, no trigger,
/// nothing its layers do not meet and none of the bodies it passes through. Bullet's sweep leaves out
/// what the shape only slides along or moves away from, overlapping or not (the floor under a cat).
class FirstSolid final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    FirstSolid(btCollisionObject& self, const std::vector<std::uint64_t>& passing,
               btOverlapFilterCallback& filter, const btTransform& from, const btTransform& to)
        : ClosestConvexResultCallback(from.getOrigin(), to.getOrigin()),
          self_(self),
          passing_(passing),
          filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == &self_ || !other->hasContactResponse() ||
            !filter_.needBroadphaseCollision(self_.getBroadphaseHandle(), proxy)) {
            return false;
        }
        const auto* record = static_cast<const PhysicsRecord*>(other->getUserPointer());
        return !(record && record->isDynamicBody() && contains(passing_, record->body->physicsId()));
    }

private:
    btCollisionObject& self_;
    const std::vector<std::uint64_t>& passing_;
    btOverlapFilterCallback& filter_;
};

}  // namespace

void Landings::takeOff(std::uint64_t id, const PhysicsRecord& record, btDispatcher& dispatcher) {
    TakeOff& takeOff = takeOffs_[id];
    takeOff.position = record.placer().transform().position();
    takeOff.touching.clear();
    const btCollisionObject* self = record.object.get();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* other = manifold.getBody0() == self   ? manifold.getBody1()
                                         : manifold.getBody1() == self ? manifold.getBody0()
                                                                       : nullptr;
        const auto* otherRecord =
            other ? static_cast<const PhysicsRecord*>(other->getUserPointer()) : nullptr;
        if (!otherRecord || !otherRecord->isDynamicBody()) {
            continue;
        }
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            if (manifold.getContactPoint(p).getDistance() < kTouching) {
                takeOff.touching.push_back(otherRecord->body->physicsId());
                break;
            }
        }
    }
}

std::optional<Vec3> Landings::land(std::uint64_t id, const PhysicsRecord& record,
                                   const btCollisionWorld& world, btOverlapFilterCallback& filter) {
    auto found = takeOffs_.find(id);
    if (found == takeOffs_.end()) {
        return std::nullopt;
    }
    const TakeOff takeOff = std::move(found->second);
    takeOffs_.erase(found);
    // A kinematic body is wherever its transform says.
    if (!record.isDynamicBody() || record.pieces.empty()) {
        return std::nullopt;
    }
    const Vec3 travel = record.placer().transform().position() - takeOff.position;
    const float length = glm::length(travel);
    if (length < kNoWay) {
        return std::nullopt;
    }
    btCollisionObject& object = *record.object;
    const btTransform to = object.getWorldTransform();
    btTransform from = to;
    from.setOrigin(to.getOrigin() - toBullet(travel));
    btScalar first = 1.0f;
    auto sweep = [&](const btCollisionShape& shape, const btTransform& local) {
        if (!shape.isConvex()) {
            return;
        }
        FirstSolid solid(object, takeOff.touching, filter, from * local, to * local);
        world.convexSweepTest(static_cast<const btConvexShape*>(&shape), from * local, to * local, solid);
        if (solid.hasHit()) {
            first = std::min(first, solid.m_closestHitFraction);
        }
    };
    const btCollisionShape& shape = *object.getCollisionShape();
    if (shape.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            sweep(*compound.getChildShape(i), compound.getChildTransform(i));
        }
    } else {
        sweep(shape, btTransform::getIdentity());
    }
    if (first >= 1.0f) {
        return std::nullopt;
    }
    return takeOff.position + travel * std::max(0.0f, static_cast<float>(first) - kShortOf / length);
}

}  // namespace scurry
