/*
 * Places and turns the screen arrow in two steps that share anchor_. followPoint projects the
 * mouse's world point through the view camera and stores it as the anchor; arrowUIPos then adds an
 * offset that grows with the distance to the target and sets the turn from bearing. followPoint
 * has to run first in a frame, or the offset starts from the previous anchor.
 */
#include "game/route/ui_direction.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/component_registry.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/render_components.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace scurry::game {

namespace {
constexpr float kMaxSideways = 2.0f;
constexpr float kMaxAhead = 20.0f;
/// 3.14 rather than pi: the arrow's turn for a target to the side is 90.05 degrees.
constexpr float kDegreesPerRadian = 180.0f / 3.14f;
}  // namespace

void UIdirection::registerType(ComponentRegistry& registry) {
    registry.add<UIdirection>("UIdirection", "Route and finish")
        .summary(
            "the screen arrow: moved from its anchor towards the current target and turned to point at it "
            "every frame (a target straight above or below the mouse keeps the turn it had); needs a "
            "`RectTransform`, and is drawn pointing up");
}

std::optional<float> UIdirection::bearing(Vec3 direction) {
    if (aboutZero(direction)) {
        return 0.0f;
    }
    // With x and z both zero the division below would be 0/0, which is not a number.
    if (direction.x == 0.0f && direction.z == 0.0f) {
        return std::nullopt;
    }
    // A z of zero with some x divides to infinity, which atan turns into a quarter turn, so no
    // separate case is needed.
    float a = std::atan(direction.x / direction.z) * kDegreesPerRadian;
    // atan covers only the half circle ahead. For (1, 0, -1) it gives about -45.02, and adding 180
    // makes 134.98, behind and to the right.
    if (direction.z < 0.0f) {
        a += 180.0f;
    }
    return a;
}

void UIdirection::arrowUIPos(Vec3 direction, Vec3 distance) {
    if (!rect_) {
        rect_ = getComponent<RectTransform>();
    }
    RectTransform* rect = require(rect_, "the RectTransform");
    if (!rect) {
        return;
    }
    const float dz = std::clamp(distance.z, -kMaxAhead, kMaxAhead);
    const float dx = std::clamp(distance.x, -kMaxSideways, kMaxSideways);
    const float ox = dx != 0.0f ? 50.0f : -50.0f;
    const float oy = dz != 0.0f ? 100.0f : -100.0f;
    // The direction carries the sign, hence the absolute distances. For direction (0.6, 0, 0.8)
    // and distance (3, 0, 4), dx is capped at 2 and dz stays 4, so the offset is (0.6 × 250 × 2 +
    // 50, 0.8 × 50 × 4 + 100) = (350, 260).
    rect->setAnchoredPosition(
        anchor_ + Vec2(direction.x * 250.0f * std::abs(dx) + ox, direction.z * 50.0f * std::abs(dz) + oy));
    if (const std::optional<float> a = bearing(direction)) {
        // Negated because the bearing grows clockwise while a positive turn about z is
        // counter-clockwise on the canvas.
        transform().setEulerAngles(Vec3(0.0f, 0.0f, -*a));
    }
}

void UIdirection::followPoint(Vec3 world) {
    if (!rect_) {
        rect_ = getComponent<RectTransform>();
    }
    RectTransform* rect = require(rect_, "the RectTransform");
    if (!rect) {
        return;
    }
    Scene& here = scene();
    // The camera is searched for again only when it is gone, disabled, or the scene's structure
    // has changed since the last search.
    if (!camera_ || !camera_->isActiveAndEnabled() || cameraFoundAt_ != here.structureVersion()) {
        camera_ = viewCamera(here);
        cameraFoundAt_ = here.structureVersion();
    }
    if (!canvas_) {
        // The search starts at the parent and stops at the nearest canvas, which is then kept.
        for (Transform* up = transform().parent(); up && !canvas_; up = up->parent()) {
            canvas_ = up->object().getComponent<Canvas>();
        }
    }
    if (!camera_ || !canvas_) {
        return;
    }
    const Vec2 screen = canvas_->screenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return;
    }
    if (const std::optional<Vec2> point = worldToScreen(*camera_, world, screen)) {
        anchor_ = rect->anchoredPositionAt(*point);
    }
}

}  // namespace scurry::game
