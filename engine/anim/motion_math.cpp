#include "engine/anim/motion_math.h"

#include <cmath>

#include "engine/core/smooth_damp.h"

namespace scurry::motion {

namespace {
/// Closer than this, a weight has arrived (a ten-thousandth of a full swing).
constexpr float kArrived = 1e-4f;
}  // namespace

float easeTowards(float current, float target, float& rate, float time, float deltaTime) {
    if (time <= 0.0f) {
        rate = 0.0f;
        return target;
    }
    const float next = smoothDamp(current, target, rate, time, deltaTime);
    if (std::abs(next - target) < kArrived && std::abs(rate) < kArrived / time) {
        rate = 0.0f;
        return target;
    }
    return next;
}

float advancePhase(float phase, float cyclesPerSecond, float deltaTime) {
    const float next = std::fmod(phase + kTwoPi * cyclesPerSecond * deltaTime, kTwoPi);
    return next < 0.0f ? next + kTwoPi : next;
}

void setPoseIfChanged(Transform& transform, Vec3 position, Quat rotation, Vec3 scale) {
    if (transform.localPosition() != position) {
        transform.setLocalPosition(position);
    }
    // The transform keeps rotations normalised; a rest rotation read back from it counts as written.
    if (transform.localRotation() != rotation && transform.localRotation() != glm::normalize(rotation)) {
        transform.setLocalRotation(rotation);
    }
    if (transform.localScale() != scale) {
        transform.setLocalScale(scale);
    }
}

}  // namespace scurry::motion
