#pragma once

#include "engine/core/math.h"

namespace scurry {

class SceneObject;

/// Where an object that moves in fixed physics steps is shown between steps. Frames and steps do not
/// line up (60 frames and 50 steps a second), so drawing poses as the last step left them makes
/// moving things stutter; the renderer asks this service instead. Game code keeps reading the true
/// poses from the transforms.
class PoseSmoothing {
public:
    virtual ~PoseSmoothing() = default;
    /// The world pose to show `object` at, when fixed steps move it; false otherwise.
    virtual bool shownPose(const SceneObject& object, Vec3& position, Quat& rotation) const = 0;
};

}  // namespace scurry
