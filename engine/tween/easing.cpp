/*
 * Turns linear progress into eased progress with one closed-form curve per case, keeping no state
 * and not clamping `t` itself.
 */
#include "engine/tween/easing.h"

#include <cmath>
#include <numbers>

namespace scurry {

float applyEase(Ease ease, float t) {
    constexpr float kPi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5: 2 * 0.25 gives 0.5, and so does 1 - 2 * 0.25.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return (1.0f - std::cos(t * kPi)) / 2.0f;
    }
    return t;
}

}  // namespace scurry
