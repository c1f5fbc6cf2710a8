#include "engine/core/smooth_damp.h"

#include <cmath>

namespace scurry {

float smoothDamp(float current, float target, float& rate, float smoothTime, float deltaTime) {
    if (smoothTime <= 0.0f) {
        rate = 0.0f;
        return target;
    }
    if (deltaTime <= 0.0f) {
        return current;
    }
    // The spring's exact step: x(t) = (x0 + (v0 + w x0) t) e^(-w t), with x measured from the target.
    // Exact rather than approximated, so a long step (callers speed the walk up by passing several
    // frames at once) is as steady as many short ones.
    const float omega = 2.0f / smoothTime;
    const float offset = current - target;
    const float push = (rate + omega * offset) * deltaTime;
    const float decay = std::exp(-omega * deltaTime);
    float next = target + (offset + push) * decay;
    rate = (rate - omega * push) * decay;
    if ((offset > 0.0f && next < target) || (offset < 0.0f && next > target)) {
        next = target;
        rate = 0.0f;
    }
    return next;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& rate, float smoothTime, float deltaTime) {
    if (smoothTime <= 0.0f) {
        rate = Vec3(0.0f);
        return target;
    }
    if (deltaTime <= 0.0f) {
        return current;
    }
    const float omega = 2.0f / smoothTime;
    const Vec3 offset = current - target;
    const Vec3 push = (rate + omega * offset) * deltaTime;
    const float decay = std::exp(-omega * deltaTime);
    Vec3 next = target + (offset + push) * decay;
    rate = (rate - omega * push) * decay;
    if (glm::dot(offset, next - target) < 0.0f) {
        next = target;
        rate = Vec3(0.0f);
    }
    return next;
}

}  // namespace scurry
