/*
 * Once a frame, after the late updates, refreshes the cached camera lists if the scene's structure
 * changed, picks the live virtual camera, has the eligible ones work out their poses, then writes
 * the live one's pose, or a blend towards it, to the render camera. Blend progress carries over
 * between frames, and the render camera's own transform serves as the record of what was last
 * shown. Loading or unloading a scene drops the lists and ends any blend.
 */
#include "engine/camera/camera_brain.h"

#include <algorithm>

#include "engine/camera/virtual_camera.h"
#include "engine/core/pose_smoothing.h"
#include "engine/core/scene.h"
#include "engine/render/render_components.h"

namespace scurry {

namespace {

/// Slow at both ends, symmetric about the middle.
float easeInOut(float t) {
    // The slope is zero at 0 and 1; t = 0.25 gives 0.0625 × 2.5 = 0.15625.
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

CameraBrain::CameraBrain(Engine& engine) : engine_(engine) {
    engine_.addSystem(*this, SystemOrder::cameras);
    engine_.services().provide<CameraBrain>(*this);
}

CameraBrain::~CameraBrain() {
    engine_.services().withdraw<CameraBrain>();
    engine_.removeSystem(*this);
}

CameraBrain* CameraBrain::of(Engine& engine) {
    return engine.services().find<CameraBrain>();
}

void CameraBrain::sceneLoaded(Scene& /*scene*/) {
    reset();
}

void CameraBrain::sceneUnloading(Scene& /*scene*/) {
    reset();
}

void CameraBrain::reset() {
    // A null scene makes the next gather() rebuild whatever the version, so gatheredVersion_ can
    // stay as it is.
    gatheredScene_ = nullptr;
    cameras_.clear();
    views_.clear();
    joins_ = 0;
    live_ = nullptr;
    hadLive_ = false;
    blending_ = false;
    cutNext_ = false;
    blendElapsed_ = 0.0f;
}

void CameraBrain::gather(Scene& scene) {
    if (gatheredScene_ == &scene && gatheredVersion_ == scene.structureVersion()) {
        return;
    }
    gatheredScene_ = &scene;
    gatheredVersion_ = scene.structureVersion();
    cameras_.clear();
    views_.clear();
    for (const auto& object : scene.objects()) {
        if (object->isDestroyed()) {
            continue;
        }
        for (VirtualCamera* camera : object->getComponents<VirtualCamera>()) {
            cameras_.emplace_back(camera);
        }
        if (auto* view = object->getComponent<Camera>()) {
            views_.emplace_back(view);
        }
    }
}

VirtualCamera* CameraBrain::pickLive() {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& ref : cameras_) {
        VirtualCamera* camera = ref.get();
        if (!camera) {
            continue;
        }
        const bool eligible = camera->isActiveAndEnabled();
        // Stamped only on the change from ineligible to eligible, so ties go to the latest
        // arrival: of two equal priorities stamped 1 and 2 the second wins, until the first is
        // seen off and on again and gets 3.
        if (eligible && !camera->eligible_) {
            camera->joinedAt_ = ++joins_;
            camera->damped_ = false;
        }
        camera->eligible_ = eligible;
        if (eligible && (!best || camera->priority() > best->priority() ||
                         (camera->priority() == best->priority() && camera->joinedAt_ > best->joinedAt_))) {
            best = camera;
        }
    }
    return best;
}

Camera* CameraBrain::renderCamera() const {
    // The renderer draws from the first object whose (first) Camera is enabled.
    for (const Ref<Camera>& ref : views_) {
        if (Camera* view = ref.get(); view && view->isActiveAndEnabled()) {
            return view;
        }
    }
    return nullptr;
}

void CameraBrain::afterLateUpdate() {
    Scene* scene = engine_.scene();
    if (!scene) {
        return;
    }
    gather(*scene);
    VirtualCamera* chosen = pickLive();
    const PoseSmoothing* smoothing = engine_.services().find<PoseSmoothing>();
    const float deltaTime = engine_.time().deltaTime;
    for (const Ref<VirtualCamera>& ref : cameras_) {
        if (VirtualCamera* camera = ref.get(); camera && camera->eligible_) {
            camera->updatePose(smoothing, deltaTime);
        }
    }

    if (!chosen) {
        // The view stays where it was; whichever camera goes live next blends in from there.
        live_ = nullptr;
        blending_ = false;
        return;
    }
    Camera* view = renderCamera();
    if (!view) {
        // Leaves live_ and cutNext_ untouched, so a change of camera is still noticed once a
        // render camera appears.
        return;
    }
    Transform& eye = view->transform();
    if (chosen != live_.get()) {
        live_ = chosen;
        blending_ = hadLive_ && blendSeconds_ > 0.0f && !cutNext_;
        cutNext_ = false;
        blendElapsed_ = 0.0f;
        // The view still holds the last pose written, even one midway through a blend, so an
        // interrupted blend continues without a jump.
        blendFrom_ = Pose{eye.position(), eye.rotation(), view->fieldOfView};
        hadLive_ = true;
    } else if (blending_) {
        blendElapsed_ += deltaTime;
    }

    const Transform& shot = chosen->transform();
    Pose pose{shot.position(), shot.rotation(), chosen->fieldOfView()};
    // Also keeps the division below from meeting zero when blendSeconds_ is set to 0 during a
    // blend.
    if (blending_ && blendElapsed_ >= blendSeconds_) {
        blending_ = false;
    }
    if (blending_) {
        const float w = easeInOut(std::clamp(blendElapsed_ / blendSeconds_, 0.0f, 1.0f));
        pose.position = glm::mix(blendFrom_.position, pose.position, w);
        pose.rotation = glm::slerp(blendFrom_.rotation, pose.rotation, w);
        pose.fieldOfView = glm::mix(blendFrom_.fieldOfView, pose.fieldOfView, w);
    }
    eye.setPosition(pose.position);
    eye.setRotation(pose.rotation);
    view->fieldOfView = pose.fieldOfView;
}

}  // namespace scurry
