#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace scurry {
class ComponentRegistry;
class LineRenderer;
}  // namespace scurry

namespace scurry::game {

/// Aiming and firing with one finger. While the pointer is held, the drag from where it went down
/// turns `player` to face the drag (screen x is world x, screen y world z) and puts the landing point
/// ahead of it: 5 m plus a metre for every 20 pixels of drag, 0.1 m up. The control point rises 7 m
/// over the span, and the curve from the launch point through it to the landing point is sampled and
/// drawn as a line. Releasing fires a "Fire Projectile" along the last curve drawn while held, so a
/// release without a drag fires along the curve as it stands.
class ArtilleryController : public Component {
public:
    /// The curve the projectile copies: `positions` holds at least this many samples.
    static constexpr int kCopiedSamples = 30;

    Ref<SceneObject> player;
    Ref<SceneObject> gun;
    Vec2 firstPressPos{0.0f};   ///< px, where the pointer went down
    Vec2 secondPressPos{0.0f};  ///< px, where it is while held, or where it was released
    /// While held, the unit drag direction (zero without a drag); at the release, the drag itself (px).
    Vec2 currentSwipe{0.0f};
    bool pressed = false;
    Ref<LineRenderer> lineRenderer;
    int numPoints = kCopiedSamples;
    std::vector<Vec3> positions = std::vector<Vec3>(kCopiedSamples, Vec3(0.0f));
    float projectileSpeed = 15.0f;
    /// The launch point, the control point and the landing point, in that order.
    std::vector<Ref<SceneObject>> points = std::vector<Ref<SceneObject>>(3);
    std::vector<Ref<SceneObject>> visibleTargets;

    static void registerType(ComponentRegistry& registry);

    void start() override;
    void update() override;

    /// The frame's pointer: a press starts the aim, a drag moves it, a release fires.
    void Control();
    /// A "Fire Projectile" at the launch point, sent along the samples.
    void FireProjectile();
    /// The control point: (landing + launch) / 1.8, 7 m up. Dividing by 1.8 rather than 2 puts it a
    /// ninth further from the world's origin than the middle of the span: with the figure at the
    /// origin, the top of the curve leans towards the landing point.
    void CalculatePoint_1();
    void DrawQuadraticCurve();
    static Vec3 CalculateQuadraticBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2);

private:
    /// points[index], or nullptr after a warning.
    SceneObject* point(int index);
};

/// The fault of a curve's sample list for the file checks of the aim and its projectile, or nothing:
/// `numPoints` below 1, or `held` samples fewer than the 30 that pass from one to the other or than
/// `numPoints`. `whose` names the curve's user ("the curve"), `handOver` how the samples pass
/// ("the projectile copies").
std::optional<FieldProblem> curveSamplesProblem(int numPoints, std::size_t held, const std::string& whose,
                                                const std::string& handOver);

}  // namespace scurry::game
