/*
 * Flies a projectile along a sampled curve that `Go` copies from the scene's aim, so aiming again
 * does not bend a flight already under way. `Go` fills `positions`, sets the speed and starts the
 * `BezierMove` routine, which calls `QuadraticMove` once a frame. `n` carries the progress from
 * frame to frame: it is the index of the sample being approached and goes up by one on arrival.
 */
#include "game/mechanics/bullet.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/vector_text.h"
#include "game/mechanics/artillery_controller.h"

namespace scurry::game {

namespace {

Vec3 moveTowards(Vec3 from, Vec3 to, float step) {
    const Vec3 way = to - from;
    const float length = glm::length(way);
    return length <= step || length == 0.0f ? to : from + way / length * step;
}

std::optional<FieldProblem> curveFits(const Bullet& flight) {
    return curveSamplesProblem(flight.numPoints, flight.positions.size(), "the flight", "the aim hands over");
}

}  // namespace

void Bullet::registerType(ComponentRegistry& registry) {
    registry.add<Bullet>("Bullet", "Mechanics")
        .summary("the aim's projectile: flies along the aim's curve when fired, and stays on its last sample")
        .field("points", &Bullet::points, "")
        .unread()
        .field(
            "numPoints", &Bullet::numPoints,
            "samples it follows, of those the aim hands over; at least 1, and no more than `positions` holds")
        .unit("count")
        .field("positions", &Bullet::positions,
               "its copy of the curve, the first 30 entries from the aim; at least 30, and at least "
               "`numPoints`")
        .unit("m")
        .field("visibleTargets", &Bullet::visibleTargets, "")
        .unread()
        .checks(curveFits);
}

void Bullet::Go(float _speed) {
    ArtilleryController* aim =
        require(scene().findObjectOfType<ArtilleryController>(), "the scene's ArtilleryController");
    if (!aim) {
        return;
    }
    // Room for the whole copy, and no reading past the aim's samples, whatever code has done to either.
    if (positions.size() < static_cast<std::size_t>(ArtilleryController::kCopiedSamples)) {
        positions.resize(ArtilleryController::kCopiedSamples, Vec3(0.0f));
    }
    // If the aim holds fewer than 30 samples, only those are overwritten: with 20, entries 20 to
    // 29 of `positions` keep what they had.
    const std::size_t copied =
        std::min(aim->positions.size(), static_cast<std::size_t>(ArtilleryController::kCopiedSamples));
    std::copy_n(aim->positions.begin(), copied, positions.begin());
    speed = _speed;
    transform().setPosition(positions.front());
    // Comes last because the routine takes its first step at once and needs the samples, the speed
    // and the starting position in place.
    BezierMove();
}

Routine Bullet::BezierMove() {
    while (!arrived) {
        QuadraticMove();
        co_await nextFrame();
    }
}

void Bullet::QuadraticMove() {
    // The smaller bound wins: `numPoints` 30 with 20 samples held gives 19. With no samples, or
    // `numPoints` 0, it is -1 and there is nothing to fly to.
    const int last = std::min(numPoints, static_cast<int>(positions.size())) - 1;
    if (last < 0) {
        return;
    }
    // `n` is public, so it is brought into range before it indexes `positions`.
    n = std::clamp(n, 0, last);
    const Vec3 sample = positions[static_cast<std::size_t>(n)];
    Transform& own = transform();
    own.setPosition(moveTowards(own.position(), sample, speed * engine().time().deltaTime));
    own.lookAt(sample);
    log().info(vectorText(own.position()) + ", " + vectorText(sample));
    // What is left of a step on arrival is dropped, so samples closer together than one step slow
    // the flight: 0.1 m apart with a 0.3 m step, it covers 0.1 m that frame.
    if (approxEqual(own.position(), sample) && n < last) {
        log().info(std::to_string(n));
        n += 1;
    }
}

}  // namespace scurry::game
