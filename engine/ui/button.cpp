/*
 * Tracks whether the pointer holds the button and turns a click into a call of the bound
 * operation.
 */
#include "engine/ui/button.h"

namespace scurry {

void Button::onPointerDown(const PointerEvent& /*event*/) {
    // A press while not interactable leaves the button unpressed.
    pressed_ = interactable;
}

void Button::onPointerUp(const PointerEvent& /*event*/) {
    pressed_ = false;
}

void Button::onPointerClick(const PointerEvent& /*event*/) {
    if (!interactable) {
        return;
    }
    if (onClick.empty()) {
        warnOnce("onClick", "Button.onClick is not bound");
        return;
    }
    if (!onClick.invoke()) {
        warnOnce("onClick target", "Button.onClick: the target of \"" + onClick.name + "\" is gone");
    }
}

}  // namespace scurry
