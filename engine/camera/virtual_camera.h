#pragma once

// A shot a level author places: where the view may stand, what it follows and looks at, and how much
// it matters. The CameraBrain puts the view at the most important one.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace scurry {

class ComponentRegistry;
class PoseSmoothing;
class SceneObject;
void registerCameraComponents(ComponentRegistry& registry);

/// One virtual camera. Each frame, after the late updates, it works out its pose and writes it to its
/// own transform:
/// - with a follow target, its position is the target's world position plus `offset` (world axes),
///   reached at once or, with `damping`, smoothly; without one it stays where its transform is;
/// - with a look-at target, it turns to face the target's world position, up near world up; without
///   one it keeps its rotation.
/// A target given by name is looked up with Scene::find every frame until one is found, and again once
/// it is gone, so it may be an object that arrives after the scene loaded. A reference set directly
/// comes before the name. Targets moved by physics are followed where they are drawn between steps.
class VirtualCamera : public Component {
public:
    /// The enabled camera on an active object with the highest priority drives the view.
    int priority() const { return priority_; }
    void setPriority(int priority) { priority_ = priority; }

    SceneObject* follow() const { return follow_.get(); }
    void setFollow(SceneObject* target) { follow_ = target; }
    const std::string& followName() const { return followName_; }
    void setFollowName(std::string name) { followName_ = std::move(name); }
    Vec3 offset() const { return offset_; }
    void setOffset(Vec3 offset) { offset_ = offset; }

    SceneObject* lookAt() const { return lookAt_.get(); }
    void setLookAt(SceneObject* target) { lookAt_ = target; }
    const std::string& lookAtName() const { return lookAtName_; }
    void setLookAtName(std::string name) { lookAtName_ = std::move(name); }

    /// Vertical, degrees.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
    /// Roughly how long, in seconds, the camera takes to catch up with its follow target; 0 follows
    /// rigidly.
    float damping() const { return damping_; }
    void setDamping(float seconds) { damping_ = seconds; }

    /// The follow and look-at targets this frame: the references, else the objects found by name.
    SceneObject* followTarget();
    SceneObject* lookAtTarget();

private:
    friend class CameraBrain;
    friend void registerCameraComponents(ComponentRegistry& registry);

    /// Moves and turns the camera's own transform for this frame. `smoothing` may be null.
    void updatePose(const PoseSmoothing* smoothing, float deltaTime);
    SceneObject* resolve(const Ref<SceneObject>& given, const std::string& name, Ref<SceneObject>& found);

    int priority_ = 10;
    Ref<SceneObject> follow_;
    std::string followName_;
    Vec3 offset_{0.0f};
    Ref<SceneObject> lookAt_;
    std::string lookAtName_;
    float fieldOfView_ = 60.0f;
    float damping_ = 0.0f;

    Ref<SceneObject> foundFollow_;
    Ref<SceneObject> foundLookAt_;
    // Damped following: where the camera was heading and how fast, and after whom.
    Ref<SceneObject> dampedTarget_;
    Vec3 dampedVelocity_{0.0f};
    bool damped_ = false;

    // Kept by the brain: whether the camera could drive the view last frame, and when it last became
    // able to (ties in priority go to the newest).
    bool eligible_ = false;
    std::uint64_t joinedAt_ = 0;
};

/// Where an object is drawn this frame: its world position, or, at or below a body that physics moves
/// in fixed steps, carried along with that body's smoothed pose.
Vec3 shownPosition(const SceneObject& object, const PoseSmoothing* smoothing);

}  // namespace scurry
