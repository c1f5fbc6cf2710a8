/*
 * Turns a pointer drag into an aimed shot along a quadratic curve. Each update() lets Control()
 * read the drag, which may fire a projectile and, while the pointer is held, turns the figure and
 * moves the landing and control points. The gun is then placed and aimed from those points, and
 * the curve is sampled into `positions`, which the line shows during the hold. `points` holds
 * launch, control and landing in that order, and the methods rely on those indices.
 */
#include "game/mechanics/artillery_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/assets/template_ref.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/render_components.h"
#include "game/common/finger_drag.h"
#include "game/common/template_copy.h"
#include "game/mechanics/bullet.h"

namespace scurry::game {

namespace {
constexpr float kRadiansToDegrees = 57.29578f;
/// The landing point is this far ahead without a drag, m ...
constexpr float kShortestReach = 5.0f;
/// ... and a metre further for every this many pixels of drag.
constexpr float kPixelsPerMetre = 20.0f;
constexpr Vec3 kLandingLift{0.0f, 0.1f, 0.0f};
constexpr float kControlDivisor = 1.8f;
constexpr Vec3 kControlLift{0.0f, 7.0f, 0.0f};
/// The projectile steps along the curve and never past a point of it, so any pace keeps it on the
/// curve; a negative one would walk it away from the curve, below the floor (unit: m/s).
constexpr double kFastestProjectile = 100.0;
// Used both for the registration's makes() and for the copy in FireProjectile(), so the declared
// template and the one copied stay the same.
const TemplateRef kProjectile{"Fire Projectile"};

// Reports one problem at a time, the samples before the points.
std::optional<FieldProblem> curveFits(const ArtilleryController& aim) {
    if (auto problem =
            curveSamplesProblem(aim.numPoints, aim.positions.size(), "the curve", "the projectile copies")) {
        return problem;
    }
    if (aim.points.size() < 3) {
        return FieldProblem{"points", "names " + std::to_string(aim.points.size()) +
                                          " objects: the launch, control and landing points are needed"};
    }
    return std::nullopt;
}
}  // namespace

std::optional<FieldProblem> curveSamplesProblem(int numPoints, std::size_t held, const std::string& whose,
                                                const std::string& handOver) {
    const std::string count = std::to_string(held);
    // Tested before the cast to an unsigned size below, where a negative count would turn into a
    // huge one.
    if (numPoints < 1) {
        return FieldProblem{"numPoints",
                            std::to_string(numPoints) + ": " + whose + " needs at least 1 sample"};
    }
    if (held < static_cast<std::size_t>(ArtilleryController::kCopiedSamples)) {
        return FieldProblem{"positions", "holds " + count + " samples: " + handOver + " " +
                                             std::to_string(ArtilleryController::kCopiedSamples)};
    }
    // The store must satisfy both minimums: 40 entries meet the projectile's 30 but still fail
    // here when numPoints is 50.
    if (held < static_cast<std::size_t>(numPoints)) {
        return FieldProblem{"positions", "holds " + count + " samples, fewer than numPoints (" +
                                             std::to_string(numPoints) + ")"};
    }
    return std::nullopt;
}

void ArtilleryController::registerType(ComponentRegistry& registry) {
    registry.add<ArtilleryController>("ArtilleryController", "Mechanics")
        .makes(kProjectile.name)
        .field("player", &ArtilleryController::player,
               "the figure that turns to face the drag; the landing point is placed ahead of it")
        .field("gun", &ArtilleryController::gun,
               "placed at the launch point and aimed at the control point every frame")
        .field("lineRenderer", &ArtilleryController::lineRenderer,
               "the `LineRenderer` that draws the curve while the pointer is held; unset, the one on "
               "its own object")
        .field("numPoints", &ArtilleryController::numPoints,
               "samples on the curve, at t = 1/numPoints up to 1; at least 1, and no more than "
               "`positions` holds")
        .unit("count")
        .field("positions", &ArtilleryController::positions,
               "the samples, written every frame; at least 30 entries, since the projectile copies 30, "
               "and at least `numPoints`")
        .unit("m")
        .field("projectileSpeed", &ArtilleryController::projectileSpeed,
               "along the curve, handed to the projectile")
        .unit("m/s")
        .within(0, kFastestProjectile)
        .field("points", &ArtilleryController::points,
               "the launch point, the control point (raised 7 m over the span) and the landing point; "
               "at least three")
        .field("visibleTargets", &ArtilleryController::visibleTargets, "")
        .unread()
        .checks(curveFits);
}

void ArtilleryController::start() {
    // A renderer set in the data wins over the one on this object.
    if (!lineRenderer) {
        lineRenderer = getComponent<LineRenderer>();
    }
    LineRenderer* line = require(lineRenderer, "lineRenderer");
    if (!line) {
        return;
    }
    line->setPositionCount(numPoints);
}

void ArtilleryController::update() {
    // Runs first so that the gun and the curve use the points as moved in this frame.
    Control();
    SceneObject* aimed = require(gun, "gun");
    SceneObject* launch = point(0);
    SceneObject* control = point(1);
    if (!aimed || !launch || !control) {
        return;
    }
    aimed->transform().setPosition(launch->transform().position());
    aimed->transform().lookAt(control->transform().position());
    DrawQuadraticCurve();
}

void ArtilleryController::Control() {
    const Input* input = require(engine().services().find<Input>(), "the input service");
    if (!input) {
        return;
    }
    // Firing is decided before `pressed` is tested, so a shot does not depend on the pointer still
    // being held.
    if (FingerDrag{firstPressPos, secondPressPos, currentSwipe, pressed}.follow(*input)) {
        FireProjectile();
    }
    if (!pressed) {
        return;
    }
    SceneObject* figure = require(player, "player");
    if (!figure) {
        return;
    }
    // atan2(0, 0) is 0: without a drag the figure faces +z.
    const float yaw = std::atan2(currentSwipe.x, currentSwipe.y) * kRadiansToDegrees;
    // A swipe of (1, 0) gives a yaw of 90 degrees, which turns the figure from +z to +x, the same
    // way `aim` points below.
    figure->transform().setRotation(angleAxis(yaw, Vec3(0.0f, 1.0f, 0.0f)));
    // The swipe's vertical part becomes depth: screen y maps to world z, and the height stays 0.
    const Vec3 aim(currentSwipe.x, 0.0f, currentSwipe.y);
    // Without a direction the landing and control points stay where they were, though the figure
    // has already been turned.
    if (aboutZero(aim)) {
        return;
    }
    // A drag of 100 px gives 5 + 100 / 20 = 10. This scales `aim`, so it is a distance in metres
    // only for a swipe of length 1.
    const float reach = kShortestReach + glm::distance(firstPressPos, secondPressPos) / kPixelsPerMetre;
    SceneObject* landing = point(2);
    if (!landing) {
        return;
    }
    landing->transform().setPosition(figure->transform().position() + aim * reach + kLandingLift);
    // The control point is derived from the landing point, so it has to follow the move above.
    CalculatePoint_1();
}

void ArtilleryController::FireProjectile() {
    // Checked before the copy is made, so a missing launch point leaves no unplaced projectile in
    // the scene.
    SceneObject* launch = point(0);
    if (!launch) {
        return;
    }
    SceneObject* projectile = copyOf(*this, kProjectile, "the projectile");
    if (!projectile) {
        return;
    }
    // The copy is placed and given the identity rotation before Go() starts its flight.
    projectile->transform().setPosition(launch->transform().position());
    projectile->transform().setRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    Bullet* flight = require(projectile->getComponent<Bullet>(), "the projectile's Bullet");
    if (!flight) {
        return;
    }
    flight->Go(projectileSpeed);
}

void ArtilleryController::CalculatePoint_1() {
    SceneObject* launch = point(0);
    SceneObject* control = point(1);
    SceneObject* landing = point(2);
    if (!launch || !control || !landing) {
        return;
    }
    // Dividing by 1.8 instead of 2 puts the point past the midpoint as measured from the world
    // origin: launch z 0 and landing z 9 give 5, not 4.5. The lift then adds 7 to the height.
    control->transform().setPosition(
        (landing->transform().position() + launch->transform().position()) / kControlDivisor + kControlLift);
}

// Samples the curve even while the pointer is up; only the drawing depends on the hold. Sample i
// goes to entry i - 1, so the launch point itself is not stored: with numPoints 50, entry 0 is at
// t = 0.02 and entry 49 is the landing point.
void ArtilleryController::DrawQuadraticCurve() {
    SceneObject* launch = point(0);
    SceneObject* control = point(1);
    SceneObject* landing = point(2);
    if (!launch || !control || !landing) {
        return;
    }
    // Nothing moves the points while the samples are taken, so they are read once.
    const Vec3 p0 = launch->transform().position();
    const Vec3 p1 = control->transform().position();
    const Vec3 p2 = landing->transform().position();
    // Never past the samples held, whatever code has done to the count.
    const int samples = std::min(numPoints, static_cast<int>(positions.size()));
    for (int i = 1; i <= samples; ++i) {
        // Divides by numPoints and not by `samples`, so a capped run ends short of the landing
        // point with its spacing unchanged. With numPoints 0 the loop body never runs, so nothing
        // is divided by zero.
        const float t = static_cast<float>(i) / static_cast<float>(numPoints);
        positions[static_cast<std::size_t>(i - 1)] = CalculateQuadraticBezierPoint(t, p0, p1, p2);
    }
    LineRenderer* line = require(lineRenderer, "lineRenderer");
    if (!line) {
        return;
    }
    line->setEnabled(pressed);
    if (pressed) {
        line->setPositions(positions);
    }
}

// The weights add up to 1: t = 0 gives p0, t = 1 gives p2, and t = 0.5 gives a quarter of each end
// plus half of p1. With both ends at height 0 and p1 at 7, the middle is 3.5 high.
Vec3 ArtilleryController::CalculateQuadraticBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2) {
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

SceneObject* ArtilleryController::point(int index) {
    // A negative index becomes a huge unsigned value, so the one upper-bound check rejects it as
    // well.
    const auto at = static_cast<std::size_t>(index);
    if (at < points.size() && points[at]) {
        return points[at].get();
    }
    // Only a missing point pays for the field's name.
    const std::string field = "points[" + std::to_string(index) + "]";
    // An index past the end has to leave here, since the last line reads points[at]; that line
    // deals with an entry that exists but is unset.
    if (at >= points.size()) {
        warnOnce(field, typeName() + ": " + field + " is missing");
        return nullptr;
    }
    return require(points[at], field);
}

}  // namespace scurry::game
