#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace scurry {

class Animator;
class ComponentRegistry;
void registerAnimComponents(ComponentRegistry& registry);

/// Bounces a platform when its Animator's trigger "jump" is set: the object rises by `height` and comes
/// back down over `duration`, tipping by `tilt` about its own x at the top. The Animator is on the same
/// object or the nearest one above it. Anything else that moves the platform meanwhile is kept: the
/// bounce only adds its own lift and tip (so the platform should not be a body that physics moves). A
/// trigger set while the platform is coming down sends it up again from where it is; one set on the way
/// up is taken into the bounce under way. While the Animator is switched off the platform stays where
/// it is.
class PlatformMotion : public Component {
public:
    float height = 0.15f;
    float duration = 0.5f;
    float tilt = 0.0f;

    void lateUpdate() override;
    bool bouncing() const { return elapsed_ >= 0.0f; }

private:
    friend void registerAnimComponents(ComponentRegistry& registry);

    /// Time into the bounce (unit: s), or -1 when at rest.
    float elapsed_ = -1.0f;
    /// The pose under the bounce, and the pose last written over it.
    Vec3 basePosition_{0.0f};
    Quat baseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 writtenPosition_{0.0f};
    Quat writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Quat writtenTip_{1.0f, 0.0f, 0.0f, 0.0f};
    Ref<Animator> animator_;
    Animator* indexedAnimator_ = nullptr;
    int declarations_ = -1;
    int jump_ = -1;
};

}  // namespace scurry
