/*
 * Turns local poses into world poses and back. Each world getter fills its kept value from the
 * parent's on first use and sets its bit in cached_, so a read may fill values all the way up to
 * the root. World setters convert their argument into the parent's space, store it locally and
 * forget the kept values below. Re-parenting reads the old world pose first, relinks, then writes
 * that pose back through the same setters.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace scurry {

namespace {

// Divides per axis, giving 0 where the divisor is 0 so that a flattened parent axis does not
// produce infinities or NaN. For example (6, 4, 5) by (2, 0, 1) gives (3, 0, 5).
Vec3 safeDivide(Vec3 value, Vec3 by) {
    Vec3 result;
    for (int i = 0; i < 3; ++i) {
        result[i] = by[i] != 0.0f ? value[i] / by[i] : 0.0f;
    }
    return result;
}

}  // namespace

Vec3 Transform::position() const {
    if (!(cached_ & kPosition)) {
        worldPosition_ = parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
        cached_ |= kPosition;
    }
    return worldPosition_;
}

void Transform::setPosition(Vec3 position) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(position) : position;
    localPoseChanged();
}

Quat Transform::rotation() const {
    if (!(cached_ & kRotation)) {
        // Normalized again at each level, so rounding errors do not build up down a deep chain.
        worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
        cached_ |= kRotation;
    }
    return worldRotation_;
}

void Transform::setRotation(Quat rotation) {
    Quat world = glm::normalize(rotation);
    // World is parent * local, so local is the parent's inverse applied on the left; the order
    // matters because rotations do not commute.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
    localPoseChanged();
}

Vec3 Transform::lossyScale() const {
    if (!(cached_ & kScale)) {
        lossyScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
        cached_ |= kScale;
    }
    return lossyScale_;
}

Mat4 Transform::localToWorldMatrix() const {
    if (!(cached_ & kLocalToWorld)) {
        // Applied right to left: scale, then rotation, then translation. With scale 2, no rotation
        // and position (10, 0, 0), the local point (1, 0, 0) lands at (12, 0, 0) in the parent's
        // space.
        Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.0f), localScale_);
        localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        cached_ |= kLocalToWorld;
    }
    return localToWorld_;
}

Mat4 Transform::worldToLocalMatrix() const {
    if (!(cached_ & kWorldToLocal)) {
        worldToLocal_ = glm::inverse(localToWorldMatrix());
        cached_ |= kWorldToLocal;
    }
    return worldToLocal_;
}

Vec3 Transform::transformPoint(Vec3 localPoint) const {
    return Vec3(localToWorldMatrix() * Vec4(localPoint, 1.0f));
}

Vec3 Transform::inverseTransformPoint(Vec3 worldPoint) const {
    return Vec3(worldToLocalMatrix() * Vec4(worldPoint, 1.0f));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    turn(fromEuler(eulerDegrees), space);
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    Vec3 unitAxis = normalizedOrZero(axis);
    if (unitAxis == Vec3(0.0f)) {
        return;
    }
    turn(angleAxis(degrees, unitAxis), space);
}

void Transform::turn(Quat by, Space space) {
    if (space == Space::Self) {
        // The parent's rotation is not needed: parent * (local * by) equals (parent * local) * by,
        // which is already a turn about the object's own axes.
        setLocalRotation(localRotation_ * by);
    } else {
        setRotation(by * rotation());
    }
}

void Transform::lookAt(Vec3 worldPoint, Vec3 worldUp) {
    Vec3 direction = worldPoint - position();
    if (aboutZero(direction)) {
        return;
    }
    setRotation(lookRotation(direction, worldUp));
}

bool Transform::setParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_) {
        return true;
    }
    // isChildOf counts a transform as its own child, so this also refuses making an object its own
    // parent.
    if (newParent && newParent->isChildOf(*this)) {
        return false;
    }
    // Read before detaching, since these values depend on the old parent.
    const Vec3 worldPosition = keepWorldPose ? position() : Vec3(0.0f);
    const Quat worldRotation = keepWorldPose ? rotation() : Quat(1, 0, 0, 0);
    const Vec3 worldScale = keepWorldPose ? lossyScale() : Vec3(1.0f);

    // Also needs the old parent. With an own count of 3 under a parent whose sum is 10, this is
    // 13; moving to the root without keeping the pose then gives 3 + 1 + 0 + 13 = 17, still a
    // visible change.
    const std::uint64_t oldChainVersion = worldPoseVersion();
    detachFromParent();
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    if (keepWorldPose) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        // Only the scale product is restored: world scale 6 under a parent of scale 2 becomes
        // local 3. Shear from rotated parents is not compensated.
        localScale_ = parent_ ? safeDivide(worldScale, parent_->lossyScale()) : worldScale;
    }
    // A child keeps its count when it moves, so a new parent with a smaller sum must still show a
    // change: jump past every count either chain could have had.
    version_ += 1 + (parent_ ? parent_->worldPoseVersion() : 0) + oldChainVersion;
    // Nothing reads this transform's kept values between the move and here.
    if (cached_ != 0) {
        forgetWorld();
    }
    owner_.scene().noteStructureChange();
    return true;
}

std::uint64_t Transform::worldPoseVersion() const {
    if (!(cached_ & kPoseVersion)) {
        // The sum includes every ancestor's count, so moving an ancestor changes it even when this
        // transform's local pose stays the same.
        worldPoseVersion_ = version_ + (parent_ ? parent_->worldPoseVersion() : 0);
        cached_ |= kPoseVersion;
    }
    return worldPoseVersion_;
}

void Transform::forgetWorld() {
    cached_ = 0;
    for (Transform* child : children_) {
        if (child->cached_ != 0) {
            child->forgetWorld();
        }
    }
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

Transform* Transform::findChild(std::string_view name) const {
    auto found = std::find_if(children_.begin(), children_.end(),
                              [&](const Transform* c) { return c->object().name() == name; });
    return found == children_.end() ? nullptr : *found;
}

void Transform::detachFromParent() {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    // Erasing this way keeps the remaining siblings in order, which child indices and depth-first
    // component searches follow.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

}  // namespace scurry
