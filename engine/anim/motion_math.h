#pragma once

// Small pieces the procedural motions share.

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace scurry::motion {

inline constexpr float kTwoPi = 6.28318531f;
inline constexpr Vec3 kPitchAxis{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kYawAxis{0.0f, 1.0f, 0.0f};

/// A motion's weight eased towards `target` (a smooth damp over `time`), landing on it exactly once
/// it is close, so that the parts come back to their very rest pose.
float easeTowards(float current, float target, float& rate, float time, float deltaTime);

/// A phase in radians moved on by `cyclesPerSecond` over `deltaTime`, kept within [0, 2 pi).
float advancePhase(float phase, float cyclesPerSecond, float deltaTime);

/// Writes the local pose, leaving alone what is already so (a still part keeps its change count).
void setPoseIfChanged(Transform& transform, Vec3 position, Quat rotation, Vec3 scale);

}  // namespace scurry::motion
