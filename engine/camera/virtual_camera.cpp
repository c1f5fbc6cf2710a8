#include "engine/camera/virtual_camera.h"

#include "engine/assets/component_registry.h"
#include "engine/core/pose_smoothing.h"
#include "engine/core/scene.h"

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
            // A critically damped spring (a close fit of its exact solution), so the camera eases in
            // behind the target; a long frame could carry it past, so it stops at the goal instead.
            const float omega = 2.0f / damping_;
            const float x = omega * deltaTime;
            const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
            const Vec3 from = own.position();
            const Vec3 change = from - goal;
            const Vec3 temp = (dampedVelocity_ + omega * change) * deltaTime;
            dampedVelocity_ = (dampedVelocity_ - omega * temp) * decay;
            Vec3 next = goal + (change + temp) * decay;
            if (glm::dot(goal - from, next - goal) > 0.0f) {
                next = goal;
                dampedVelocity_ = Vec3(0.0f);
            }
            own.setPosition(next);
        }
    } else {
        damped_ = false;
    }
    if (SceneObject* target = lookAtTarget()) {
        own.lookAt(shownPosition(*target, smoothing));
    }
}

void registerCameraComponents(ComponentRegistry& registry) {
    registry.add<VirtualCamera>("VirtualCamera")
        .field("priority", &VirtualCamera::priority_)
        .field("follow", &VirtualCamera::follow_)
        .field("followName", &VirtualCamera::followName_)
        .field("offset", &VirtualCamera::offset_)
        .field("lookAt", &VirtualCamera::lookAt_)
        .field("lookAtName", &VirtualCamera::lookAtName_)
        .field("fieldOfView", &VirtualCamera::fieldOfView_)
        .field("damping", &VirtualCamera::damping_);
}

}  // namespace scurry
