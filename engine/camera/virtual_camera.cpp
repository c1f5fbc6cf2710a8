#include "engine/camera/virtual_camera.h"

#include "engine/assets/component_registry.h"
#include "engine/core/pose_smoothing.h"
#include "engine/core/scene.h"
#include "engine/core/smooth_damp.h"

namespace scurry {

Vec3 shownPosition(const SceneObject& object, const PoseSmoothing* smoothing) {
    const Vec3 actual = object.transform().position();
    if (!smoothing) {
        return actual;
    }
    // The same carrying-along as the renderer's, so the camera and the drawing agree between steps.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        Vec3 position;
        Quat rotation;
        if (smoothing->shownPose(t->object(), position, rotation)) {
            return position + rotation * (glm::inverse(t->rotation()) * (actual - t->position()));
        }
    }
    return actual;
}

SceneObject* VirtualCamera::resolve(const Ref<SceneObject>& given, const std::string& name,
                                    Ref<SceneObject>& found) {
    if (SceneObject* target = given.get(); target && !target->isDestroyed()) {
        return target;
    }
    if (name.empty()) {
        return nullptr;
    }
    if (SceneObject* target = found.get(); target && !target->isDestroyed()) {
        return target;
    }
    found = scene().find(name);
    return found.get();
}

SceneObject* VirtualCamera::followTarget() {
    return resolve(follow_, followName_, foundFollow_);
}

SceneObject* VirtualCamera::lookAtTarget() {
    return resolve(lookAt_, lookAtName_, foundLookAt_);
}

void VirtualCamera::updatePose(const PoseSmoothing* smoothing, float deltaTime) {
    Transform& own = transform();
    if (SceneObject* target = followTarget()) {
        const Vec3 goal = shownPosition(*target, smoothing) + offset_;
        if (damping_ <= 0.0f) {
            own.setPosition(goal);
            damped_ = false;
        } else if (!damped_ || dampedTarget_.get() != target) {
            // A new target (or the first frame) is met where it is, not chased from afar.
            own.setPosition(goal);
            dampedTarget_ = target;
            dampedVelocity_ = Vec3(0.0f);
            damped_ = true;
        } else if (deltaTime > 0.0f) {
            // A critically damped spring, so the camera eases in behind the target without passing it.
            own.setPosition(smoothDamp(own.position(), goal, dampedVelocity_, damping_, deltaTime));
        }
    } else {
        damped_ = false;
    }
    if (SceneObject* target = lookAtTarget()) {
        own.lookAt(shownPosition(*target, smoothing));
    }
}

void registerCameraComponents(ComponentRegistry& registry) {
    registry.add<VirtualCamera>("VirtualCamera", "Cameras")
        .field("priority", &VirtualCamera::priority_, "the highest enabled one drives the view")
        .unit("—")
        .field("follow", &VirtualCamera::follow_, "keeps `offset` from this object's position")
        .field("followName", &VirtualCamera::followName_,
               "the same, found by name while the scene runs: a level template's `\"Hamster\"`")
        .field("offset", &VirtualCamera::offset_, "in world axes")
        .unit("m")
        .field("lookAt", &VirtualCamera::lookAt_,
               "turns to face this object; without one the camera keeps its own rotation")
        .field("lookAtName", &VirtualCamera::lookAtName_, "the same, found by name while the scene runs")
        .field("fieldOfView", &VirtualCamera::fieldOfView_, "vertical")
        .unit("degrees")
        .field("damping", &VirtualCamera::damping_,
               "about how long it takes to catch up with the followed object; 0 follows rigidly")
        .unit("s");
}

}  // namespace scurry
