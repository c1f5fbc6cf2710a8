/*
 * Lays a half sine of lift and tip over whatever pose the platform has. Each frame of a bounce
 * first compares the transform with what was last written, moves the base by the difference, then
 * advances time and writes base plus bounce. That comparison has to come before the write, or
 * outside movement would be lost.
 */
#include "engine/anim/platform_motion.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/motion_math.h"
#include "engine/core/engine.h"

namespace scurry {

void PlatformMotion::lateUpdate() {
    if (!animator_) {
        animator_ = object().getComponentInParent<Animator>();
    }
    Animator* animator = require(animator_.get(), "Animator");
    if (!animator || !animator->isActiveAndEnabled()) {
        return;
    }
    if (indexedAnimator_ != animator || declarations_ != animator->declarations()) {
        indexedAnimator_ = animator;
        declarations_ = animator->declarations();
        jump_ = animator->indexOf("jump", ParameterKind::Trigger);
    }
    Transform& t = transform();
    if (jump_ >= 0 && animator->consumeTrigger(jump_)) {
        if (!bouncing()) {
            elapsed_ = 0.0f;
            // Base and written pose start out equal, so the first frame sees no outside movement.
            basePosition_ = writtenPosition_ = t.localPosition();
            baseRotation_ = writtenRotation_ = t.localRotation();
            writtenTip_ = Quat(1.0f, 0.0f, 0.0f, 0.0f);
        } else if (elapsed_ > 0.5f * duration) {
            // On the way down: up again from the same height.
            elapsed_ = duration - elapsed_;
        }
    }
    if (!bouncing()) {
        return;
    }
    // Whatever moved the platform since the last frame moves what it bounces over.
    if (t.localPosition() != writtenPosition_) {
        basePosition_ += t.localPosition() - writtenPosition_;
    }
    if (t.localRotation() != writtenRotation_) {
        // The written rotation was base times tip, so removing the tip on the right leaves the new
        // base.
        baseRotation_ = t.localRotation() * glm::inverse(writtenTip_);
    }
    elapsed_ += engine().time().deltaTime;
    // Ends on the exact base pose, and keeps a zero duration out of the division below.
    if (duration <= 0.0f || elapsed_ >= duration) {
        elapsed_ = -1.0f;
        motion::setPoseIfChanged(t, basePosition_, baseRotation_, t.localScale());
        return;
    }
    const float lift = std::sin(0.5f * motion::kTwoPi * elapsed_ / duration);
    writtenTip_ = angleAxis(tilt * lift, motion::kPitchAxis);
    motion::setPoseIfChanged(t, basePosition_ + Vec3(0.0f, height * lift, 0.0f), baseRotation_ * writtenTip_,
                             t.localScale());
    // Read back because the transform normalises rotations; the computed value could differ
    // slightly and pass for outside movement.
    writtenPosition_ = t.localPosition();
    writtenRotation_ = t.localRotation();
}

}  // namespace scurry
