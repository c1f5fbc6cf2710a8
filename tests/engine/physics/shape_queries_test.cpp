/*
 * Checks ray casts and sphere overlaps against boxes, spheres and capsules in two ways. Tables
 * worked out by hand go through checkRays and checkOverlaps, which run one query per row and name
 * the row when it fails. Random boxes and capsules are compared with marchedEntry, a slow search
 * that knows a solid only by a distance function. Together they fix the edge rules: a ray reports
 * its first entry from outside, a start inside is a miss, a start on the surface hits at 0 only
 * when heading in, and touching is not overlapping.
 */
#include "engine/physics/shape_queries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <span>

#include "tests/support/vector_near.h"

namespace scurry::geometry {
namespace {

using test_support::near;

// The scalar part comes first in this constructor, so this is no rotation at all.
const Quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);
const float kRoot2 = std::sqrt(2.0f);
const float kRoot3 = std::sqrt(3.0f);

// One row of a ray table. When distance is empty the ray must miss, and normal is then ignored,
// which is why those rows leave it as {}.
struct RayCase {
    const char* what;
    Vec3 origin;
    Vec3 direction;  // normalised by the check
    float maxDistance;
    std::optional<float> distance;  // none: a miss
    Vec3 normal;
};

// Works for any shape that has a raycast overload. The checks sit in a shared helper, so the trace
// with the row's label is what tells which row failed.
template <typename Shape>
void checkRays(const Shape& shape, std::span<const RayCase> cases) {
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<RayHit> hit = raycast(Ray{c.origin, glm::normalize(c.direction)}, c.maxDistance, shape);
        if (!c.distance) {
            EXPECT_FALSE(hit) << "hit at " << hit->distance;
            continue;
        }
        // A failed ASSERT leaves only this helper: the later rows of the table are skipped, but
        // the calling test goes on with its next table.
        ASSERT_TRUE(hit);
        // Rounding grows with the distance travelled.
        float tolerance = 1e-5f * std::max(1.0f, *c.distance);
        // The tolerance is 1e-5 up to distance 1 and relative beyond it, so a hit near 10000 may
        // be off by about 0.1. The normal is held to the same figure.
        EXPECT_NEAR(hit->distance, *c.distance, tolerance);
        EXPECT_TRUE(near(hit->normal, c.normal, tolerance));
    }
}

TEST(ShapeRaycast, BoxFirstTouchFromOutside) {
    // Unequal extents and an off-origin centre, so a mixed-up axis or a forgotten offset shows.
    const Box box{{1, 2, 3}, kIdentity, {1, 2, 3}};
    // The box spans 0 to 2, 0 to 4 and 0 to 6. The slanted miss reaches x = 0 after 4 units along
    // x, by which time y = 2 + 4 * 0.6 = 4.4 is above the top at 4.
    const RayCase cases[] = {
        {"from -x", {-4, 2, 3}, {1, 0, 0}, 10, 4.0f, {-1, 0, 0}},
        {"from +y", {1, 12, 3}, {0, -1, 0}, 10, 8.0f, {0, 1, 0}},
        {"from +z", {1, 2, 10}, {0, 0, -1}, 10, 4.0f, {0, 0, 1}},
        // Reaches the z slab first but enters through the x face, the later of the two.
        {"oblique", {-2, 2, -2.5f}, {0.6f, 0, 0.8f}, 10, 10.0f / 3.0f, {-1, 0, 0}},
        {"exactly at max distance", {-4, 2, 3}, {1, 0, 0}, 4, 4.0f, {-1, 0, 0}},
        {"just beyond max distance", {-4, 2, 3}, {1, 0, 0}, 3.999f, std::nullopt, {}},
        {"beside, parallel to the y slab", {-4, 4.01f, 3}, {1, 0, 0}, 10, std::nullopt, {}},
        {"beside, slanted", {-4, 2, 3}, {1, 0.6f, 0}, 10, std::nullopt, {}},
        {"pointing away", {-4, 2, 3}, {-1, 0, 0}, 10, std::nullopt, {}},
        // Grazing: sliding along a face plane touches the box; the zero direction parts give no NaN.
        {"along the top face", {-4, 4, 3}, {1, 0, 0}, 10, 4.0f, {-1, 0, 0}},
        {"along a face edge", {2, 4, -5}, {0, 0, 1}, 10, 5.0f, {0, 0, -1}},
    };
    checkRays(box, cases);
}

TEST(ShapeRaycast, BoxFromInsideOrOnItsSurface) {
    const Box box{{1, 2, 3}, kIdentity, {1, 2, 3}};
    // A start on the surface counts as a hit only if the ray goes on into the interior. The edge
    // row moves inwards through the x face, yet stays in the plane y = 0 and so never gets inside.
    // A ray along a face that starts outside the box does hit, as the grazing rows of the previous
    // test show.
    const RayCase cases[] = {
        {"from the centre", {1, 2, 3}, {1, 0, 0}, 10, std::nullopt, {}},
        {"from near a corner", {1.9f, 3.9f, 5.9f}, {1, 1, 1}, 10, std::nullopt, {}},
        {"on a face, heading in", {0, 2, 3}, {1, 0, 0}, 10, 0.0f, {-1, 0, 0}},
        {"on a face, heading in slantwise", {0, 2, 3}, {1, 1, 0}, 10, 0.0f, {-1, 0, 0}},
        {"on a face, heading out", {0, 2, 3}, {-1, 0, 0}, 10, std::nullopt, {}},
        {"on a face, running along it", {0, 2, 3}, {0, 1, 0}, 10, std::nullopt, {}},
        {"on an edge, running along one face", {0, 0, 3}, {1, 0, 0}, 10, std::nullopt, {}},
    };
    checkRays(box, cases);
}

TEST(ShapeRaycast, BoxTurnedAboutYSeesItsTurnedFaces) {
    // Turned 45 degrees, its footprint is a diamond with corners sqrt(2) out along x and z.
    const Box box{{0, 0, 0}, angleAxis(45.0f, {0, 1, 0}), {1, 1, 1}};
    // Both parts of a unit normal at 45 degrees. The footprint is |x| + |z| <= sqrt(2), so at z =
    // 0.9 the surface lies at x = -(1.414 - 0.9) = -0.514, which is 4.486 from the start at x =
    // -5.
    const float h = 0.5f * kRoot2;
    const RayCase cases[] = {
        {"along its local z", {-5, 0, -5}, {1, 0, 1}, 20, 5 * kRoot2 - 1, {-h, 0, -h}},
        // z = 0.9 would reach an unturned box at x = -1 and z = 1.2 would miss it.
        {"slanted face", {-5, 0, 0.9f}, {1, 0, 0}, 20, 5 - (kRoot2 - 0.9f), {-h, 0, h}},
        {"slanted face, unturned would miss", {-5, 0, 1.2f}, {1, 0, 0}, 20, 5 - (kRoot2 - 1.2f), {-h, 0, h}},
        {"past the corner", {-5, 0, 1.42f}, {1, 0, 0}, 20, std::nullopt, {}},
        {"from inside", {0, 0, 1.3f}, {0, 0, 1}, 20, std::nullopt, {}},
    };
    checkRays(box, cases);
}

TEST(ShapeRaycast, SphereFirstTouchFromOutside) {
    const Sphere sphere{{1, 2, 3}, 2};
    // An offset of 1 from the centre of a sphere of radius 2 leaves half a chord of sqrt(4 - 1) =
    // sqrt(3), so the entry comes that much before the closest point. The normal is the hit point
    // minus the centre, divided by 2, hence the halves.
    const RayCase cases[] = {
        {"head on", {-4, 2, 3}, {1, 0, 0}, 10, 3.0f, {-1, 0, 0}},
        {"off centre", {-4, 3, 3}, {1, 0, 0}, 10, 5 - kRoot3, {-0.5f * kRoot3, 0.5f, 0}},
        // Far off, b^2 - c would lose the 3 that separates this ray from a grazing one.
        {"from far away", {1, 3, -9997}, {0, 0, 1}, 20000, 10000 - kRoot3, {0, 0.5f, -0.5f * kRoot3}},
        {"grazing", {-4, 4, 3}, {1, 0, 0}, 10, 5.0f, {0, 1, 0}},
        {"beside", {-4, 4.01f, 3}, {1, 0, 0}, 10, std::nullopt, {}},
        {"exactly at max distance", {-4, 2, 3}, {1, 0, 0}, 3, 3.0f, {-1, 0, 0}},
        {"just beyond max distance", {-4, 2, 3}, {1, 0, 0}, 2.999f, std::nullopt, {}},
        {"pointing away", {-4, 2, 3}, {-1, 0, 0}, 10, std::nullopt, {}},
        {"from the centre", {1, 2, 3}, {0, 1, 0}, 10, std::nullopt, {}},
        {"from inside, towards the near side", {2.5f, 2, 3}, {1, 0, 0}, 10, std::nullopt, {}},
        {"on the surface, heading in", {-1, 2, 3}, {1, 0, 0}, 10, 0.0f, {-1, 0, 0}},
        {"on the surface, heading out", {-1, 2, 3}, {-1, 0, 0}, 10, std::nullopt, {}},
        {"on the surface, tangent", {-1, 2, 3}, {0, 1, 0}, 10, std::nullopt, {}},
    };
    checkRays(sphere, cases);
}

TEST(ShapeRaycast, CapsuleSideAndEnds) {
    // Lying along z from (1, 0, 0) to (1, 0, 4), so code that assumes an upright capsule fails.
    const Capsule capsule{{1, 0, 0}, {1, 0, 4}, 1};
    // Height of a unit circle at an offset of 0.5. The ray at z = -0.5 therefore meets the rounded
    // end at x = 1 - 0.866 = 0.134, a distance of 5.134 from x = -5; the side, if it went on past
    // the segment, would be met at 5.
    const float c = 0.5f * kRoot3;
    const RayCase cases[] = {
        {"side", {-5, 0, 2}, {1, 0, 0}, 10, 5.0f, {-1, 0, 0}},
        {"side, from above", {1, 7, 3}, {0, -1, 0}, 10, 6.0f, {0, 1, 0}},
        {"end a, along the axis", {1, 0, -5}, {0, 0, 1}, 10, 4.0f, {0, 0, -1}},
        {"end b, along the axis", {1, 0, 10}, {0, 0, -1}, 10, 5.0f, {0, 0, 1}},
        {"end a, off the axis", {1, 0.5f, -5}, {0, 0, 1}, 10, 5 - c, {0, 0.5f, -c}},
        // Across the axis line but just past the segment: the rounded end, not the side, is hit.
        {"end a, from the side", {-5, 0, -0.5f}, {1, 0, 0}, 10, 5 + 1 - c, {-c, 0, -0.5f}},
        {"grazing the side", {-5, 1, 2}, {1, 0, 0}, 10, 6.0f, {0, 1, 0}},
        {"along the side line, touching end a", {0, 0, -5}, {0, 0, 1}, 10, 5.0f, {-1, 0, 0}},
        {"beside the side", {-5, 1.01f, 2}, {1, 0, 0}, 10, std::nullopt, {}},
        {"past end b", {-5, 0, 5.01f}, {1, 0, 0}, 10, std::nullopt, {}},
        {"parallel to the axis, outside", {-0.01f, 0, -5}, {0, 0, 1}, 20, std::nullopt, {}},
        {"just beyond max distance", {-5, 0, 2}, {1, 0, 0}, 4.999f, std::nullopt, {}},
        {"from inside the side", {1, 0, 2}, {1, 0, 0}, 10, std::nullopt, {}},
        {"from inside an end", {1, 0, -0.5f}, {0, 0, -1}, 10, std::nullopt, {}},
        {"on the side, heading in", {0, 0, 2}, {1, 0, 0}, 10, 0.0f, {-1, 0, 0}},
        {"on the side, heading out", {0, 0, 2}, {-1, 0, 0}, 10, std::nullopt, {}},
        {"on the side, running along it", {0, 0, 2}, {0, 0, 1}, 10, std::nullopt, {}},
    };
    checkRays(capsule, cases);

    // Tilted in the x-y plane, hit square on at the middle of its side.
    const Capsule tilted{{0, 0, 0}, {2, 2, 0}, 0.5f};
    const float h = 0.5f * kRoot2;
    const RayCase tiltedCases[] = {
        {"tilted side", Vec3(1, 1, 0) + 5.0f * Vec3(-h, h, 0), {h, -h, 0}, 10, 4.5f, {-h, h, 0}},
    };
    checkRays(tilted, tiltedCases);
}

TEST(ShapeRaycast, DegenerateShapesAreHitWithoutNaN) {
    // With zero extents a ray enters and leaves a slab at the same distance, so equal entry and
    // exit must still count as a hit. A NaN distance would fail, since EXPECT_NEAR compares false
    // with it.
    const Box point{{1, 2, 3}, kIdentity, {0, 0, 0}};
    const Box sheet{{0, 0, 0}, kIdentity, {2, 0, 2}};
    const RayCase boxCases[] = {
        {"point box, straight through", {1, 2, -2}, {0, 0, 1}, 10, 5.0f, {0, 0, -1}},
        {"point box, just beside", {1, 2.001f, -2}, {0, 0, 1}, 10, std::nullopt, {}},
    };
    checkRays(point, boxCases);
    // Both sides of the sheet can be hit, each with the normal facing the ray. A start on the
    // sheet misses even though the ray crosses it, because there is no interior to head into.
    const RayCase sheetCases[] = {
        {"sheet from above", {0.5f, 3, 0}, {0, -1, 0}, 10, 3.0f, {0, 1, 0}},
        {"sheet from below", {0.5f, -3, 0}, {0, 1, 0}, 10, 3.0f, {0, -1, 0}},
        {"sheet, from on it", {0.5f, 0, 0}, {0, -1, 0}, 10, std::nullopt, {}},
    };
    checkRays(sheet, sheetCases);

    const Sphere dot{{1, 2, 3}, 0};
    const RayCase dotCases[] = {
        {"point sphere, straight through", {1, 2, -2}, {0, 0, 1}, 10, 5.0f, {0, 0, -1}},
        {"point sphere, just beside", {1, 2.001f, -2}, {0, 0, 1}, 10, std::nullopt, {}},
    };
    checkRays(dot, dotCases);

    // Both ends coincide, so the axis has no direction and normalising it would divide zero by
    // zero. The shape must behave as a sphere of radius 1: offset by 0.5, it is hit at 6 - 0.866 =
    // 5.134.
    const Capsule ball{{1, 0, 0}, {1, 0, 0}, 1};
    const float c = 0.5f * kRoot3;
    // No radius, only a segment. A hit from the side or on the end still needs a finite normal,
    // although the hit point lies on the axis itself and gives no direction away from it.
    const Capsule stick{{0, 0, 0}, {0, 0, 4}, 0};
    const RayCase ballCases[] = {
        {"zero-length capsule", {-5, 0, 0}, {1, 0, 0}, 10, 5.0f, {-1, 0, 0}},
        {"zero-length capsule, off centre", {-5, 0.5f, 0}, {1, 0, 0}, 10, 6 - c, {-c, 0.5f, 0}},
        {"zero-length capsule, from below", {1, -5, 0}, {0, 1, 0}, 10, 4.0f, {0, -1, 0}},
    };
    checkRays(ball, ballCases);
    const RayCase stickCases[] = {
        {"zero-radius capsule, across", {-5, 0, 2}, {1, 0, 0}, 10, 5.0f, {-1, 0, 0}},
        {"zero-radius capsule, along", {0, 0, -5}, {0, 0, 1}, 10, 5.0f, {0, 0, -1}},
        {"zero-radius capsule, from on it", {0, 0, 2}, {1, 0, 0}, 10, std::nullopt, {}},
    };
    checkRays(stick, stickCases);
}

// The reference: walk the ray in double precision, never stepping further than the solid's distance so a
// thin corner cannot be stepped over, then bisect the crossing with the inside test alone. Rays starting
// inside see nothing.
std::optional<double> marchedEntry(glm::dvec3 origin, glm::dvec3 direction,
                                   const std::function<double(glm::dvec3)>& distanceOutside) {
    // Far enough for the callers here, which discard entries beyond a maxDistance of at most 15.
    constexpr double kReach = 40.0;
    // Distances shrink towards zero as the ray nears the surface, so without a smallest step the
    // walk could creep up to the solid and never get in.
    constexpr double kMinStep = 1e-5;
    auto inside = [&](double t) { return distanceOutside(origin + t * direction) <= 0.0; };
    if (inside(0.0)) {
        return std::nullopt;
    }
    // last trails t by one step and was found outside, so once t is inside, the two bracket the
    // entry. The update also runs on continue, which keeps that true.
    for (double last = 0.0, t = 0.0; t < kReach; last = t) {
        t += std::max(distanceOutside(origin + t * direction), kMinStep);
        if (!inside(t)) {
            continue;
        }
        double outside = last;
        // 60 halvings shrink the bracket beyond what a double can resolve. The conditional picks
        // which end moves to mid: t if mid is inside, outside if not, so t stays inside and
        // outside stays outside.
        for (int i = 0; i < 60; ++i) {
            double mid = 0.5 * (outside + t);
            (inside(mid) ? t : outside) = mid;
        }
        return t;
    }
    return std::nullopt;
}

// Random inputs from a fixed seed, so a failing box or ray comes back on the next run with the
// same standard library. Each draw advances the shared generator; adding or moving one changes the
// values that follow.
struct RandomRays {
    std::mt19937 rng{20240613u};

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    Vec3 uniform(Vec3 lo, Vec3 hi) { return {uniform(lo.x, hi.x), uniform(lo.y, hi.y), uniform(lo.z, hi.z)}; }
    // Normally distributed parts have no preferred direction, so normalising them spreads the
    // vectors evenly over the sphere. Parts drawn uniformly would crowd towards the corners of a
    // cube.
    Vec3 unitVector() {
        std::normal_distribution<float> n;
        return glm::normalize(Vec3{n(rng), n(rng), n(rng)});
    }
    // The same idea in four dimensions gives evenly spread rotations, and normalising makes the
    // conjugate usable as the inverse.
    Quat rotation() {
        std::normal_distribution<float> n;
        return glm::normalize(Quat{n(rng), n(rng), n(rng), n(rng)});
    }
};

TEST(ShapeRaycast, RotatedBoxAgreesWithAMarchedReference) {
    RandomRays random;
    int hits = 0;
    for (int boxIndex = 0; boxIndex < 8; ++boxIndex) {
        const Box box{random.uniform(Vec3(-2), Vec3(2)), random.rotation(),
                      random.uniform(Vec3(0.2f), Vec3(1.5f))};
        // The reference works in double, so its own rounding is small beside the 1e-4 allowed to
        // the float result.
        const glm::dquat toLocal = glm::conjugate(glm::dquat(box.rotation));
        const glm::dvec3 center(box.center), h(box.halfExtents);
        // In the box's own axes, only the overshoot beyond each half extent counts: overshoots of
        // 0.3 and 0.4 give a distance of 0.5. Inside or on the box the overshoots clamp to 0,
        // which is what marchedEntry takes as inside.
        auto distanceOutside = [&](glm::dvec3 p) {
            return glm::length(glm::max(glm::abs(toLocal * (p - center)) - h, 0.0));
        };
        // A random point of the box scaled by shrink about its centre, turned into world space.
        // Aiming at 0.9 of the size keeps the target clear of the surface.
        auto inBox = [&](float shrink) {
            return box.center +
                   box.rotation * random.uniform(-shrink * box.halfExtents, shrink * box.halfExtents);
        };

        for (int rayIndex = 0; rayIndex < 500; ++rayIndex) {
            // One ray in ten starts inside the box and must miss. Those indices are even, so these
            // rays are also aimed at a point within the box.
            Vec3 origin = rayIndex % 10 == 0 ? inBox(1.0f) : box.center + random.uniform(Vec3(-6), Vec3(6));
            // Half aimed into the box, half anywhere, so there are both plenty of hits and near misses.
            Vec3 direction = rayIndex % 2 == 0 ? glm::normalize(inBox(0.9f) - origin) : random.unitVector();
            float maxDistance = random.uniform(1.0f, 15.0f);
            SCOPED_TRACE(testing::Message() << "box " << boxIndex << " ray " << rayIndex);

            std::optional<double> expected = marchedEntry(origin, direction, distanceOutside);
            // The march knows no limit, so it is applied afterwards. An entry exactly at
            // maxDistance stays a hit, as in the tables.
            if (expected && *expected > maxDistance) {
                expected.reset();
            }
            std::optional<RayHit> hit = raycast(Ray{origin, direction}, maxDistance, box);
            // Fatal on disagreement, because the lines below read both optionals; once they agree,
            // a missing hit means both missed.
            ASSERT_EQ(hit.has_value(), expected.has_value());
            if (!hit) {
                continue;
            }
            ++hits;
            EXPECT_NEAR(hit->distance, *expected, 1e-4);
            // The normal is the outward normal of the face the hit point lies on.
            Vec3 localNormal = glm::conjugate(box.rotation) * hit->normal;
            Vec3 localPoint =
                glm::conjugate(box.rotation) * (origin + direction * hit->distance - box.center);
            // The largest part of the local normal tells which face was reported. It must be close
            // to 1 or -1, and multiplying it with the hit point's coordinate must give the
            // positive half extent: on the low face, -h * -1 = h. A normal pointing inwards would
            // give -h.
            glm::length_t axis = 0;
            for (glm::length_t i = 1; i < 3; ++i) {
                if (std::abs(localNormal[i]) > std::abs(localNormal[axis])) {
                    axis = i;
                }
            }
            EXPECT_NEAR(std::abs(localNormal[axis]), 1.0f, 1e-5f);
            EXPECT_NEAR(localPoint[axis] * localNormal[axis], box.halfExtents[axis], 1e-4f);
        }
    }
    // Guards against a pass in which hardly any ray reaches a box. Of 4000 rays 2000 are aimed,
    // 400 of these start inside, and short limits cut off more, so the bound sits well below the
    // 1600 left.
    EXPECT_GT(hits, 800);  // the harness really aims at the solid
}

TEST(ShapeRaycast, CapsuleAgreesWithAMarchedReference) {
    RandomRays random;
    int hits = 0;
    for (int capsuleIndex = 0; capsuleIndex < 8; ++capsuleIndex) {
        Vec3 a = random.uniform(Vec3(-2), Vec3(2));
        // Every other capsule is a short one, where the ends dominate.
        Vec3 b = a + random.unitVector() * (capsuleIndex % 2 == 0 ? random.uniform(0.5f, 3.0f) : 0.01f);
        const Capsule capsule{a, b, random.uniform(0.2f, 1.5f)};
        // Projects p onto the axis and clamps the fraction to 0..1, so points beyond an end are
        // measured to that end. This is what makes the ends round.
        auto nearestOnAxis = [&](glm::dvec3 p) {
            glm::dvec3 da(capsule.a), ab = glm::dvec3(capsule.b) - da;
            return da + glm::clamp(glm::dot(p - da, ab) / glm::dot(ab, ab), 0.0, 1.0) * ab;
        };
        auto distanceOutside = [&](glm::dvec3 p) {
            return std::max(glm::length(p - nearestOnAxis(p)) - capsule.radius, 0.0);
        };

        for (int rayIndex = 0; rayIndex < 500; ++rayIndex) {
            Vec3 middle = 0.5f * (a + b);
            Vec3 origin = middle + random.uniform(Vec3(-6), Vec3(6));
            // A point on the segment moved by 0.9 of the radius stays inside the capsule whatever
            // the direction, so an aimed ray passes through it unless its limit is too short.
            Vec3 target =
                glm::mix(a, b, random.uniform(0.0f, 1.0f)) + random.unitVector() * 0.9f * capsule.radius;
            Vec3 direction = rayIndex % 2 == 0 ? glm::normalize(target - origin) : random.unitVector();
            float maxDistance = random.uniform(1.0f, 15.0f);
            SCOPED_TRACE(testing::Message() << "capsule " << capsuleIndex << " ray " << rayIndex);

            std::optional<double> expected = marchedEntry(origin, direction, distanceOutside);
            if (expected && *expected > maxDistance) {
                expected.reset();
            }
            std::optional<RayHit> hit = raycast(Ray{origin, direction}, maxDistance, capsule);
            ASSERT_EQ(hit.has_value(), expected.has_value());
            if (!hit) {
                continue;
            }
            ++hits;
            EXPECT_NEAR(hit->distance, *expected, 1e-4);
            // The normal points from the axis to the hit point.
            glm::dvec3 point =
                glm::dvec3(origin) + glm::dvec3(direction) * static_cast<double>(hit->distance);
            // The looser tolerance follows from the distance check: a point off by 1e-4 on the
            // smallest radius, 0.2, can turn the normal by about 5e-4.
            EXPECT_TRUE(near(hit->normal, Vec3(glm::normalize(point - nearestOnAxis(point))), 1e-3f));
        }
    }
    EXPECT_GT(hits, 800);  // the harness really aims at the solid
}

struct OverlapCase {
    const char* what;
    Sphere query;
    bool overlaps;
};

// The comparison is strict: a sphere whose distance to the shape equals its radius does not
// overlap. The touching rows fix this on one side and slightly larger radii on the other.
template <typename Shape>
void checkOverlaps(const Shape& shape, std::span<const OverlapCase> cases) {
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(overlaps(c.query, shape), c.overlaps);
    }
}

TEST(ShapeOverlap, SphereAgainstBox) {
    const Box box{{1, 2, 3}, kIdentity, {1, 2, 3}};
    // A zero radius inside the box must overlap although both the distance to the box and the
    // radius are 0. Comparing distance < radius alone would say no, so the inside needs its own
    // answer; on a face the same sphere does not overlap.
    const OverlapCase cases[] = {
        {"touching a face", {{2.5f, 2, 3}, 0.5f}, false},
        {"into a face", {{2.5f, 2, 3}, 0.501f}, true},
        {"apart from a face", {{3, 2, 3}, 0.9f}, false},
        // 0.3 and 0.4 off two faces is 0.5 from the edge: near enough along each axis alone, not together.
        {"short of an edge", {{2.3f, 4.4f, 3}, 0.49f}, false},
        {"over an edge", {{2.3f, 4.4f, 3}, 0.51f}, true},
        {"small, inside", {{1.5f, 2.5f, 3.5f}, 0.1f}, true},
        {"large, around it", {{1, 2, 3}, 10}, true},
        {"zero radius, inside", {{1.5f, 2.5f, 3.5f}, 0}, true},
        {"zero radius, on a face", {{2, 2, 3}, 0}, false},
    };
    checkOverlaps(box, cases);

    const Box turned{{0, 0, 0}, angleAxis(45.0f, {0, 1, 0}), {1, 1, 1}};
    // The point (1.3, 1.3) lies 2.6 / sqrt(2) - 1 = 0.838 from the slanted face, between the radii
    // 0.5 and 0.9. An unturned box would be only 0.424 away and would wrongly catch the smaller
    // sphere.
    const OverlapCase turnedCases[] = {
        // The turned corner reaches sqrt(2) along x.
        {"at the corner turned towards it", {{1.6f, 0, 0}, 0.3f}, true},
        {"where the unturned corner would be", {{1.3f, 0, 1.3f}, 0.5f}, false},
        {"by the slanted face", {{1.3f, 0, 1.3f}, 0.9f}, true},
    };
    checkOverlaps(turned, turnedCases);

    const Box point{{1, 1, 1}, angleAxis(30.0f, {1, 0, 0}), {0, 0, 0}};
    // A point box has a surface but no interior, so a zero-radius sphere exactly on it does not
    // overlap.
    const OverlapCase pointCases[] = {
        {"around a point box", {{1.2f, 1, 1}, 0.25f}, true},
        {"short of a point box", {{1.3f, 1, 1}, 0.25f}, false},
        {"zero radius at a point box", {{1, 1, 1}, 0}, false},
    };
    checkOverlaps(point, pointCases);
}

TEST(ShapeOverlap, SphereAgainstSphere) {
    const Sphere sphere{{1, 2, 3}, 2};
    // Touching means a centre distance equal to the sum of the radii, 3 = 2 + 1. Lying wholly
    // inside or around the other sphere counts as overlap, so it is the solids that are compared,
    // not their surfaces.
    const OverlapCase cases[] = {
        {"touching", {{4, 2, 3}, 1}, false},
        {"intersecting", {{4, 2, 3}, 1.001f}, true},
        {"apart", {{5, 2, 3}, 1}, false},
        {"inside", {{1.5f, 2, 3}, 0.1f}, true},
        {"around it", {{1, 2, 3}, 5}, true},
        {"zero radius, inside", {{2, 2, 3}, 0}, true},
        {"zero radius, on it", {{3, 2, 3}, 0}, false},
    };
    checkOverlaps(sphere, cases);

    const Sphere dot{{0, 0, 0}, 0};
    const OverlapCase dotCases[] = {
        {"around a point", {{0.5f, 0, 0}, 0.6f}, true},
        {"zero radius at a point", {{0, 0, 0}, 0}, false},
    };
    checkOverlaps(dot, dotCases);
}

TEST(ShapeOverlap, SphereAgainstCapsule) {
    // Tilted, so the distance must be taken to the segment, not along a fixed axis.
    const Capsule capsule{{0, 0, 0}, {3, 4, 0}, 1};
    // The axis is 5 long with direction (0.6, 0.8). The side rows sit at (1.5, 2) + 2.5 * (-0.8,
    // 0.6) = (-0.5, 3.5), the end rows at (3, 4) + 2 * (0.6, 0.8) = (4.2, 5.6). The row behind a
    // is about 2.55 from it, just over the 2.5 that the radii reach.
    const OverlapCase cases[] = {
        // 2.5 across the axis from its middle.
        {"touching the side", {{-0.5f, 3.5f, 0}, 1.5f}, false},
        {"into the side", {{-0.5f, 3.5f, 0}, 1.51f}, true},
        // 2 beyond b along the axis: only the rounded end reaches.
        {"into end b", {{4.2f, 5.6f, 0}, 1.01f}, true},
        {"short of end b", {{4.2f, 5.6f, 0}, 0.99f}, false},
        // On the axis line's far side of a, where the line alone would be 0.5 away.
        {"behind end a", {{-1.5f, -2, 0.5f}, 1.5f}, false},
        {"inside", {{1.5f, 2, 0}, 0.2f}, true},
        {"zero radius, inside", {{1.5f, 2, 0.5f}, 0}, true},
    };
    checkOverlaps(capsule, cases);

    // Without a length the projection onto the axis has nothing to divide by, so only the distance
    // to the shared end point is left: 2, equal to 1 + 1 when touching.
    const Capsule ball{{1, 1, 1}, {1, 1, 1}, 1};
    const OverlapCase ballCases[] = {
        {"zero-length capsule, intersecting", {{3, 1, 1}, 1.01f}, true},
        {"zero-length capsule, touching", {{3, 1, 1}, 1}, false},
    };
    checkOverlaps(ball, ballCases);
}

}  // namespace
}  // namespace scurry::geometry
