#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace scurry {
class Camera;
class Canvas;
class ComponentRegistry;
class RectTransform;
}  // namespace scurry

namespace scurry::game {

/// The screen arrow: a canvas element that the route moves out from its anchor towards the current
/// target and turns to point at it, every frame. The anchor is the mouse's point on the screen, which
/// the route hands over each frame before the offsets. World x is the canvas's x and world z its y.
class UIdirection : public Component {
public:
    static void registerType(ComponentRegistry& registry);

    /// `direction`: the unit vector from the mouse to the target, or zero; `distance`: target minus
    /// mouse (unit: m). The element goes up to 500 canvas units sideways (|x| capped at 2 m) and 1000
    /// along y (|z| capped at 20 m) from fixed offsets, and turns by minus the target's bearing from
    /// the canvas's up. A target straight above or below the mouse has no bearing: the element keeps
    /// the turn it had.
    void arrowUIPos(Vec3 direction, Vec3 distance);

    /// Moves the anchor to where the view camera shows the world point `world` (the mouse), as an
    /// anchored position of the element. Without a view camera or a laid-out canvas above the element,
    /// or for a point behind the camera, the anchor stays where it was (at first, the element's own
    /// anchor).
    void followPoint(Vec3 world);
    /// The anchor the offsets start from (unit: canvas units, as an anchored position).
    Vec2 anchor() const { return anchor_; }

    /// The bearing of `direction` from world +z, clockwise (unit: degrees, 3.14 taken for pi);
    /// 0 for a zero direction, none for a direction with no horizontal part.
    static std::optional<float> bearing(Vec3 direction);

private:
    /// The element's rectangle, found on the first call rather than every frame.
    Ref<RectTransform> rect_;
    Vec2 anchor_{0.0f};
    /// The view camera as of the scene structure `cameraFoundAt_`, and the canvas above the element.
    Ref<Camera> camera_;
    std::uint64_t cameraFoundAt_ = ~std::uint64_t{0};
    Ref<Canvas> canvas_;
};

}  // namespace scurry::game
