#pragma once

#include "engine/assets/operation_ref.h"
#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace scurry {

/// A control that calls a component's operation, bound by name in the scene file, when it is clicked:
/// pressed and released over it. While held, its image is drawn a little darker.
class Button : public Component, public PointerHandler {
public:
    OperationRef onClick;
    bool interactable = true;

    bool isPressed() const { return pressed_; }

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onPointerClick(const PointerEvent& event) override;

private:
    bool pressed_ = false;
};

}  // namespace scurry
