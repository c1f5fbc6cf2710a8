#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace scurry {

class SceneObject;

enum class Space { Self, World };

/// Where a scene object is: its pose relative to its parent, and its place in the hierarchy.
/// Every scene object has exactly one. World values are computed from the chain of parents on request
/// and kept until the object, one of its ancestors, or its place in the hierarchy changes; a change
/// forgets them for the whole subtree below it.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }

    // Pose relative to the parent (the world for a root).
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 position) {
        localPosition_ = position;
        localPoseChanged();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat rotation) {
        localRotation_ = glm::normalize(rotation);
        localPoseChanged();
    }
    Vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(fromEuler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale) {
        localScale_ = scale;
        localPoseChanged();
    }

    // Pose in the world.
    Vec3 position() const;
    void setPosition(Vec3 position);
    Quat rotation() const;
    void setRotation(Quat rotation);
    /// Euler angles in degrees (x in [-90, 90], y and z in [0, 360)).
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(fromEuler(degrees)); }
    /// The product of the scales up the chain, ignoring any shear that rotated parents may add.
    Vec3 lossyScale() const;

    // The object's own axes in world space, unit length.
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

    /// Local to world, with translation, rotation and scale.
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    /// A point in this object's local space (scale included) to world space, and back.
    Vec3 transformPoint(Vec3 localPoint) const;
    Vec3 inverseTransformPoint(Vec3 worldPoint) const;
    /// A direction, rotated only.
    Vec3 transformDirection(Vec3 localDirection) const { return rotation() * localDirection; }

    /// Turns by Euler angles in degrees, about the object's own axes or the world's.
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    /// Turns by `degrees` about `axis`, given in the object's own space or the world's.
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    /// Turns the object so that its forward axis points at `worldPoint`, its up as close to `worldUp` as
    /// it can be. Pointing at its own position leaves the rotation unchanged.
    void lookAt(Vec3 worldPoint, Vec3 worldUp = Vec3(0, 1, 0));

    /// Grows whenever the world pose may have changed: the sum of the local change counts up the chain
    /// of parents. Lets the physics world skip colliders that nothing has moved.
    std::uint64_t worldPoseVersion() const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    /// Moves under `newParent` (nullptr: to the root). With `keepWorldPose` the object stays where it
    /// is in the world; without, its local values are kept. Refuses to make a cycle.
    bool setParent(Transform* newParent, bool keepWorldPose = true);
    /// True when `other` is this transform or one of its ancestors.
    bool isChildOf(const Transform& other) const;
    /// The first direct child with this name.
    Transform* findChild(std::string_view name) const;

private:
    /// The world values kept between changes, one bit each.
    enum Cached : std::uint8_t {
        kPosition = 1,
        kRotation = 2,
        kScale = 4,
        kLocalToWorld = 8,
        kWorldToLocal = 16,
        kPoseVersion = 32,
    };

    void localPoseChanged() {
        ++version_;
        if (cached_ != 0) {
            forgetWorld();
        }
    }
    /// Drops the kept world values of this transform and every descendant. Whatever a transform keeps,
    /// its parent keeps something too (each value is worked out from the parent's), so a subtree whose
    /// root keeps nothing keeps nothing anywhere and the walk stops there.
    void forgetWorld();
    void detachFromParent();
    /// Self: about the object's own axes (q = q * by); World: about the world's (q = by * q).
    void turn(Quat by, Space space);

    SceneObject& owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    /// Local pose changes, and moves to another parent.
    std::uint64_t version_ = 0;
    Transform* parent_ = nullptr;
    mutable std::uint8_t cached_ = 0;
    mutable Vec3 worldPosition_{0.0f};
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vec3 lossyScale_{1.0f};
    mutable Mat4 localToWorld_{1.0f};
    mutable Mat4 worldToLocal_{1.0f};
    mutable std::uint64_t worldPoseVersion_ = 0;
    std::vector<Transform*> children_;
};

}  // namespace scurry
