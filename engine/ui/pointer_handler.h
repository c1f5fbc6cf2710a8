#pragma once

#include "engine/core/math.h"

namespace scurry {

/// The primary pointer as a canvas element hears of it. Positions are screen pixels, origin bottom-left.
struct PointerEvent {
    Vec2 position{0.0f};
    /// Where the pointer went down.
    Vec2 pressPosition{0.0f};
    /// Movement since the last event delivered to this element.
    Vec2 delta{0.0f};
};

/// A component that listens to the pointer. The canvas hands the press to the topmost element under the
/// pointer (an image or a label that is a raycast target), or rather to the first listener on it or above
/// it in the hierarchy; that listener then hears every drag and the release of the same press, wherever
/// the pointer goes, and a click when the release is over it again.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent& /*event*/) {}
    /// Each frame in which the held pointer has moved.
    virtual void onDrag(const PointerEvent& /*event*/) {}
    virtual void onPointerUp(const PointerEvent& /*event*/) {}
    /// After onPointerUp, when the release is over this listener's element.
    virtual void onPointerClick(const PointerEvent& /*event*/) {}
};

}  // namespace scurry
