/*
 * Remembers how two connected bodies stood when a joint came to rest and measures how far they
 * have moved since. `takeRestPose` stores one shared world frame in the space of each body; the
 * gap, axis and angle readings rebuild both copies from the current transforms and compare them.
 * Changes made before `awake` are only stored, and later ones are reported to the scene. The hinge
 * and cone-twist joints add their limits and read their angles about the frame's x axis.
 */
#include "engine/physics/joint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace scurry {

namespace {

// Both stored frames have the joint's axis as their x axis, so twist is a turn about x.
constexpr Vec3 kXAxis{1.0f, 0.0f, 0.0f};

/// The shortest turn that takes the x axis onto `direction` (of unit length).
Quat turnFromX(Vec3 direction) {
    const float along = glm::dot(kXAxis, direction);
    // For opposite directions the formula below would give a quaternion of length 0, which cannot
    // be normalized, so a half turn about y is used.
    if (along < -1.0f + 1e-6f) {
        return glm::angleAxis(std::numbers::pi_v<float>, Vec3(0.0f, 1.0f, 0.0f));
    }
    const Vec3 across = glm::cross(kXAxis, direction);
    // One plus the cosine with the cross product is a multiple of the half-angle quaternion. For
    // the y direction it is (1, 0, 0, 1) before normalizing, a turn of 90 degrees about z.
    return glm::normalize(Quat(1.0f + along, across.x, across.y, across.z));
}

/// The pose of a frame given in an object's space (without scale), in world space.
Vec3 worldPoint(const Transform& transform, Vec3 local) {
    // Scale is left out because the stored offsets are already in world lengths.
    return transform.position() + transform.rotation() * local;
}

}  // namespace

Joint::~Joint() {
    if (PhysicsWorld* world = handle_.world()) {
        world->remove(*this);
    }
}

void Joint::awake() {
    // From here on the setters take effect at once; the values they stored earlier are read by
    // `takeRestPose` below.
    woken_ = true;
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) {
        handle_ = world->add(*this);
    }
    takeRestPose();
}

void Joint::takeRestPose() {
    const Rigidbody* other = connectedBody_.get();
    if (!other) {
        // Without a connected body there is no rest pose, and the readings fall back to zero or no
        // turn.
        frames_.reset();
        return;
    }
    const Transform& own = transform();
    const Transform& theirs = other->transform();
    const Vec3 anchor = own.transformPoint(joint_.anchor);
    const float length = glm::length(joint_.axis);
    // An axis too short to give a direction is replaced by x, which avoids dividing by 0.
    const Vec3 axis = own.transformDirection(length > 1e-6f ? joint_.axis / length : kXAxis);
    const Quat frame = turnFromX(glm::normalize(axis));
    const Quat toOwn = glm::inverse(own.rotation());
    const Quat toTheirs = glm::inverse(theirs.rotation());
    // Both sides describe the same anchor and frame, so right after this the gap and the turn are
    // 0 up to rounding.
    frames_ = JointFrames{toOwn * (anchor - own.position()), glm::normalize(toOwn * frame),
                          toTheirs * (anchor - theirs.position()), glm::normalize(toTheirs * frame)};
}

// The current pose becomes the new rest pose, so angles start again from 0 after a new body,
// anchor or axis.
void Joint::changed() {
    if (woken_) {
        takeRestPose();
        scene().noteStructureChange();
    }
}

// Keeps the rest pose, so new limits are measured from the same zero as the old ones.
void Joint::limitsChanged() {
    if (woken_) {
        scene().noteStructureChange();
    }
}

void Joint::setConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    changed();
}

void Joint::setAnchor(Vec3 anchor) {
    joint_.anchor = anchor;
    changed();
}

void Joint::setAxis(Vec3 axis) {
    joint_.axis = axis;
    changed();
}

Rigidbody* Joint::body() const {
    Rigidbody* own = object().getComponent<Rigidbody>();
    // A rigid body whose id is still 0 counts as none.
    return own && own->physicsId() != 0 ? own : nullptr;
}

bool Joint::isHolding() const {
    const PhysicsWorld* world = handle_.world();
    return world && world->isHolding(*this);
}

// World distance between the two copies of the anchor. It is also 0 when nothing is connected, so
// 0 alone does not prove that the joint holds.
float Joint::anchorGap() const {
    const Rigidbody* other = connectedBody_.get();
    if (!frames_ || !other) {
        return 0.0f;
    }
    return glm::distance(worldPoint(transform(), frames_->ownPosition),
                         worldPoint(other->transform(), frames_->connectedPosition));
}

Quat Joint::turnFromRest() const {
    const Rigidbody* other = connectedBody_.get();
    if (!frames_ || !other) {
        return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const Quat own = transform().rotation() * frames_->ownRotation;
    const Quat theirs = other->transform().rotation() * frames_->connectedRotation;
    // The turn as seen from the connected body's frame: if both bodies turn together it stays at
    // rest, and if only this one turns 30 degrees about the axis it is 30 degrees about x.
    const Quat turn = glm::normalize(glm::inverse(theirs) * own);
    // q and -q are the same turn: the one with w >= 0 gives angles within [-180, 180].
    return turn.w < 0.0f ? -turn : turn;
}

Vec3 Joint::ownAxis() const {
    return frames_ ? transform().rotation() * (frames_->ownRotation * kXAxis) : Vec3(0.0f);
}

Vec3 Joint::connectedAxis() const {
    const Rigidbody* other = connectedBody_.get();
    return frames_ && other ? other->transform().rotation() * (frames_->connectedRotation * kXAxis)
                            : Vec3(0.0f);
}

namespace {

/// Degrees of the part of `turn` (w >= 0) about the x axis.
float twistDegrees(Quat turn) {
    // Using only x and w ignores any swing. A quarter turn about x has both at 0.707, and twice
    // their angle of 45 degrees is 90.
    return glm::degrees(2.0f * std::atan2(turn.x, turn.w));
}

}  // namespace

void HingeJoint::setLimits(float minAngle, float maxAngle) {
    hinge_.minAngle = std::min(minAngle, maxAngle);
    hinge_.maxAngle = std::max(minAngle, maxAngle);
    limitsChanged();
}

float HingeJoint::angle() const {
    return twistDegrees(turnFromRest());
}

void HingeJoint::describe(JointPlacement& placement) const {
    placement.kind = JointPlacement::Kind::Hinge;
    // Ordered again here, so the result does not depend on `setLimits` having been used: 200 and
    // -30 become -30 and 180.
    placement.firstLimit = std::clamp(std::min(hinge_.minAngle, hinge_.maxAngle), -180.0f, 180.0f);
    placement.secondLimit = std::clamp(std::max(hinge_.minAngle, hinge_.maxAngle), -180.0f, 180.0f);
}

void ConeTwistJoint::setLimits(float swingLimit, float twistLimit) {
    coneTwist_.swingLimit = swingLimit;
    coneTwist_.twistLimit = twistLimit;
    limitsChanged();
}

float ConeTwistJoint::swingAngle() const {
    // Without rest frames the axes are zero vectors, whose dot product of 0 would read as 90
    // degrees.
    if (!restFrames() || !connectedBody()) {
        return 0.0f;
    }
    // Rounding can push the product of two unit vectors just past 1, where `acos` gives NaN.
    const float cosine = std::clamp(glm::dot(ownAxis(), connectedAxis()), -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

float ConeTwistJoint::twistAngle() const {
    return twistDegrees(turnFromRest());
}

void ConeTwistJoint::describe(JointPlacement& placement) const {
    placement.kind = JointPlacement::Kind::ConeTwist;
    // Limits are taken as sizes on either side of rest, so -45 means 45 and 270 is cut to 180.
    placement.firstLimit = std::clamp(std::abs(coneTwist_.swingLimit), 0.0f, 180.0f);
    placement.secondLimit = std::clamp(std::abs(coneTwist_.twistLimit), 0.0f, 180.0f);
}

}  // namespace scurry
