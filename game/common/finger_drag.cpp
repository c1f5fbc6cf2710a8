/*
 * Folds each frame's pointer state into fields borrowed from the follower, which carry the drag
 * from one call to the next.
 */
#include "game/common/finger_drag.h"

#include "engine/input/input.h"

namespace scurry::game {

bool FingerDrag::follow(const Input& input) {
    const Vec2 pointer = input.pointerPosition();
    if (input.pointerDown()) {
        firstPressPos = pointer;
        pressed = true;
    }
    const bool released = input.pointerUp();
    if (released) {
        secondPressPos = pointer;
        // Pressed at (100, 100) and released at (400, 500), this is (300, 400); while held there
        // it was (0.6, 0.8).
        currentSwipe = secondPressPos - firstPressPos;
        firstPressPos = pointer;
        pressed = false;
    }
    if (pressed) {
        secondPressPos = pointer;
        currentSwipe = normalizedOrZero(secondPressPos - firstPressPos);
    }
    return released;
}

}  // namespace scurry::game
