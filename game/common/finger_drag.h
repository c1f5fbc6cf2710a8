#pragma once

#include "engine/core/math.h"

namespace scurry {
class Input;
}  // namespace scurry

namespace scurry::game {

/// A drag of the primary pointer as the swipe steering and the aim follow it, in screen pixels, on the
/// fields of the component that follows it.
struct FingerDrag {
    /// Where the drag began.
    Vec2& firstPressPos;
    /// Where the pointer is while held, or where it was released.
    Vec2& secondPressPos;
    /// While held: the unit direction from the press (zero without a drag). At the release: the raw drag.
    Vec2& currentSwipe;
    /// The pointer is held.
    bool& pressed;

    /// This frame's pointer, in three steps: a press starts a drag; a release ends it (and is
    /// returned, for the follower to act on); while held the swipe is measured from the press, not
    /// from the last frame. A press and a release in one frame end with nothing held.
    bool follow(const Input& input);
};

}  // namespace scurry::game
