// Joints as Bullet constraints: a hinge or a cone-twist constraint between two bodies' Bullet bodies.

#include <algorithm>

#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/physics_bodies.h"

namespace scurry {

using physics::toBullet;

namespace {

// With Bullet's defaults (a fifth of a gap mended each step, ten solver rounds) a swinging chain
// comes apart by a few centimetres; these keep it within a centimetre.
constexpr btScalar kAnchorErp = 0.6f;
constexpr int kSolverIterations = 20;

/// A joint frame in its object's space as a frame of the Bullet body, which sits on the centre of
/// mass and turns with the object.
btTransform bulletFrame(const PhysicsRecord& record, Vec3 position, Quat rotation) {
    return toBullet(position - record.centerOfMass, rotation);
}

std::unique_ptr<btTypedConstraint> makeConstraint(const JointPlacement& placement, PhysicsRecord& own,
                                                  PhysicsRecord& connected) {
    auto& a = static_cast<btRigidBody&>(*own.object);
    auto& b = static_cast<btRigidBody&>(*connected.object);
    const JointFrames& frames = placement.frames;
    if (placement.kind == JointPlacement::Kind::Hinge) {
        // Bullet's hinge turns about its frames' z axis; ours lie along x.
        const Quat zOntoX = glm::angleAxis(glm::radians(90.0f), Vec3(0.0f, 1.0f, 0.0f));
        auto hinge = std::make_unique<btHingeConstraint>(
            a, b, bulletFrame(own, frames.ownPosition, frames.ownRotation * zOntoX),
            bulletFrame(connected, frames.connectedPosition, frames.connectedRotation * zOntoX));
        // Bullet's hinge angle is that of body A (its own) turned from body B, about the axis.
        hinge->setLimit(glm::radians(placement.firstLimit), glm::radians(placement.secondLimit));
        hinge->setParam(BT_CONSTRAINT_ERP, kAnchorErp);
        hinge->setOverrideNumSolverIterations(kSolverIterations);
        return hinge;
    }
    auto cone = std::make_unique<btConeTwistConstraint>(
        a, b, bulletFrame(own, frames.ownPosition, frames.ownRotation),
        bulletFrame(connected, frames.connectedPosition, frames.connectedRotation));
    const btScalar swing = glm::radians(placement.firstLimit);
    cone->setLimit(swing, swing, glm::radians(placement.secondLimit));
    // Axes 0 to 2 are the anchor's.
    cone->setParam(BT_CONSTRAINT_ERP, kAnchorErp, 0);
    cone->setOverrideNumSolverIterations(kSolverIterations);
    return cone;
}

}  // namespace

void PhysicsBodies::holdJoints(const std::vector<JointPlacement>& joints) {
    for (auto it = joints_.begin(); it != joints_.end();) {
        auto next = std::next(it);
        auto wanted = std::find_if(joints.begin(), joints.end(),
                                   [&](const JointPlacement& joint) { return joint.joint == it->first; });
        if (wanted == joints.end() || !(*wanted == it->second.placement)) {
            eraseJoint(it);
        }
        it = next;
    }
    for (const JointPlacement& placement : joints) {
        if (!joints_.contains(placement.joint)) {
            makeJoint(placement);
        }
    }
}

void PhysicsBodies::makeJoint(const JointPlacement& placement) {
    auto own = records_.find(placement.ownBody);
    auto connected = records_.find(placement.connectedBody);
    if (own == records_.end() || connected == records_.end() || own == connected ||
        own->second->kind != PhysicsRecord::Kind::Body ||
        connected->second->kind != PhysicsRecord::Kind::Body) {
        return;
    }
    std::unique_ptr<btTypedConstraint> constraint =
        makeConstraint(placement, *own->second, *connected->second);
    // True: the two bodies stop colliding with each other. Bullet checks that pair by pair in its
    // narrow phase, past our broadphase filter, and only for pairs it processes from now on.
    world_->addConstraint(constraint.get(), true);
    btCollisionObject& a = *own->second->object;
    btCollisionObject& b = *connected->second->object;
    // Points the pair already touched at would still be solved and reported: they go too.
    btOverlappingPairCache& pairs = *broadphase_->getOverlappingPairCache();
    if (a.getBroadphaseHandle() && b.getBroadphaseHandle()) {
        if (btBroadphasePair* pair = pairs.findPair(a.getBroadphaseHandle(), b.getBroadphaseHandle())) {
            pairs.cleanOverlappingPair(*pair, dispatcher_.get());
        }
    }
    a.activate(true);
    b.activate(true);
    joints_[placement.joint] = JointRecord{placement, std::move(constraint)};
}

void PhysicsBodies::eraseJoint(std::map<std::uint64_t, JointRecord>::iterator at) {
    btTypedConstraint& constraint = *at->second.constraint;
    world_->removeConstraint(&constraint);
    // Let go, the two fall or swing apart at once.
    constraint.getRigidBodyA().activate(true);
    constraint.getRigidBodyB().activate(true);
    joints_.erase(at);
}

void PhysicsBodies::dropJointsOn(std::uint64_t body) {
    for (auto it = joints_.begin(); it != joints_.end();) {
        auto next = std::next(it);
        if (it->second.placement.ownBody == body || it->second.placement.connectedBody == body) {
            eraseJoint(it);
        }
        it = next;
    }
}

void PhysicsBodies::forgetJoint(std::uint64_t id) {
    if (auto found = joints_.find(id); found != joints_.end()) {
        eraseJoint(found);
    }
}

bool PhysicsBodies::holdsJoint(std::uint64_t id) const {
    return joints_.contains(id);
}

}  // namespace scurry
