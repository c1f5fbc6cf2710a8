#pragma once

namespace scurry {

/// How a tween's progress maps to its value: In starts slow, Out ends slow, InOut does both.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InSine, OutSine, InOutSine };

/// The eased progress for a linear progress `t` in [0, 1]; every curve gives 0 at 0 and 1 at 1.
float applyEase(Ease ease, float t);

}  // namespace scurry
