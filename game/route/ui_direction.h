#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace scurry {
class ComponentRegistry;
class RectTransform;
}  // namespace scurry

namespace scurry::game {

/// The screen arrow: a canvas element that the route moves out from its anchor towards the current
/// target and turns to point at it, every frame. World x is the canvas's x and world z its y.
class UIdirection : public Component {
public:
    static void registerType(ComponentRegistry& registry);

    /// `direction`: the unit vector from the mouse to the target, or zero; `distance`: target minus
    /// mouse (unit: m). The element goes up to 500 canvas units sideways (|x| capped at 2 m) and 1000
    /// along y (|z| capped at 20 m) from fixed offsets, and turns by minus the target's bearing from
    /// the canvas's up. A target straight above or below the mouse has no bearing: the element keeps
    /// the turn it had.
    void arrowUIPos(Vec3 direction, Vec3 distance);

    /// The bearing of `direction` from world +z, clockwise (unit: degrees, 3.14 taken for pi);
    /// 0 for a zero direction, none for a direction with no horizontal part.
    static std::optional<float> bearing(Vec3 direction);

private:
    /// The element's rectangle, found on the first call rather than every frame.
    Ref<RectTransform> rect_;
};

}  // namespace scurry::game
