#include "engine/physics/shape_queries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace scurry::geometry {

namespace {

// The first t >= 0 at which m + t * d lies in the closed ball of radius r about the origin. `d` need not
// be unit length: the capsule passes the parts of the ray across its axis. Starting in the ball counts,
// at 0, only when heading further in; the caller rules out starting strictly inside when it must.
std::optional<float> enterBall(Vec3 m, Vec3 d, float r) {
    float b = glm::dot(m, d);
    float a = glm::dot(d, d);
    // Heading away, standing still, or passing nearest at the start: nothing ahead to enter.
    if (b >= 0.0f || a <= 0.0f) {
        return std::nullopt;
    }
    float c = glm::dot(m, m) - r * r;
    if (c <= 0.0f) {
        return 0.0f;
    }
    // b^2 - ac from the line's nearest point, which keeps its digits when the ray starts far away.
    Vec3 nearest = m - (b / a) * d;
    float discriminant = a * (r * r - glm::dot(nearest, nearest));
    if (discriminant < 0.0f) {
        return std::nullopt;
    }
    // The nearer root, written so that it does not cancel when the ray starts close to the surface.
    return c / (std::sqrt(discriminant) - b);
}

// The unit vector along v; a point-sized solid has no surface direction of its own, so it faces the ray.
Vec3 normalOf(Vec3 v, float radius, Vec3 direction) {
    float length = glm::length(v);
    return radius > 0.0f && length > 0.0f ? v / length : -direction;
}

// Where on segment 0-ab the point nearest p lies, from 0 to 1.
float nearestOnSegment(Vec3 p, Vec3 ab) {
    float lengthSq = glm::dot(ab, ab);
    return lengthSq > 0.0f ? std::clamp(glm::dot(p, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

std::optional<RayHit> raycast(const Ray& ray, float maxDistance, const Box& box) {
    Quat toLocal = glm::conjugate(box.rotation);
    Vec3 o = toLocal * (ray.origin - box.center);
    Vec3 d = toLocal * ray.direction;
    Vec3 h = box.halfExtents;

    // Slabs: the ray is in the box from the latest entry to the earliest exit.
    float enter = std::numeric_limits<float>::lowest();
    float exit = std::numeric_limits<float>::max();
    int enterAxis = 0;
    bool runsAlongFace = false;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) {
            // Parallel to this slab: it never enters or leaves it, so divide by nothing.
            if (std::abs(o[i]) > h[i]) {
                return std::nullopt;
            }
            runsAlongFace = runsAlongFace || std::abs(o[i]) == h[i];
            continue;
        }
        float nearFace = -std::copysign(h[i], d[i]);
        float tNear = (nearFace - o[i]) / d[i];
        float tFar = (-nearFace - o[i]) / d[i];
        if (tNear > enter) {
            enter = tNear;
            enterAxis = i;
        }
        exit = std::min(exit, tFar);
    }
    if (enter > exit || enter > maxDistance) {
        return std::nullopt;
    }
    // Starting in the box: only from a face it crosses into the interior.
    if (enter < 0.0f || (enter == 0.0f && (exit == 0.0f || runsAlongFace))) {
        return std::nullopt;
    }

    Vec3 normal(0.0f);
    normal[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return RayHit{enter, box.rotation * normal};
}

std::optional<RayHit> raycast(const Ray& ray, float maxDistance, const Sphere& sphere) {
    Vec3 m = ray.origin - sphere.center;
    Vec3 d = ray.direction;
    float r = sphere.radius;

    if (glm::dot(m, m) < r * r) {
        return std::nullopt;
    }
    std::optional<float> t = enterBall(m, d, r);
    if (!t || *t > maxDistance) {
        return std::nullopt;
    }

    return RayHit{*t, normalOf(m + *t * d, r, d)};
}

std::optional<RayHit> raycast(const Ray& ray, float maxDistance, const Capsule& capsule) {
    // Local frame: a at the origin, the axis along ab.
    Vec3 m = ray.origin - capsule.a;
    Vec3 d = ray.direction;
    Vec3 ab = capsule.b - capsule.a;
    float r = capsule.radius;

    Vec3 fromAxis = m - ab * nearestOnSegment(m, ab);
    float distanceSq = glm::dot(fromAxis, fromAxis);
    if (distanceSq < r * r) {
        return std::nullopt;
    }
    // On the surface: heading in sees it at once; otherwise the ray can only run along it and leave.
    if (distanceSq == r * r) {
        if (glm::dot(d, fromAxis) >= 0.0f || maxDistance < 0.0f) {
            return std::nullopt;
        }
        return RayHit{0.0f, normalOf(fromAxis, r, d)};
    }

    // The capsule is its side between the ends plus a ball at each end, and the ray starts outside all
    // of them, so its first touch is the nearest of theirs. The side's flat end discs lie in the balls.
    std::optional<RayHit> best;
    // `start + t * step` is the hit point's offset from the part's axis or centre, so gives its normal.
    auto keepNearer = [&](std::optional<float> t, Vec3 start, Vec3 step) {
        if (t && (!best || *t < best->distance)) {
            best = RayHit{*t, normalOf(start + *t * step, r, d)};
        }
    };
    float length = glm::length(ab);
    if (length > 0.0f) {
        Vec3 axis = ab / length;
        Vec3 mAcross = m - axis * glm::dot(m, axis);
        Vec3 dAcross = d - axis * glm::dot(d, axis);
        std::optional<float> t = enterBall(mAcross, dAcross, r);
        float along = t ? glm::dot(m + *t * d, axis) : -1.0f;
        if (along >= 0.0f && along <= length) {
            keepNearer(t, mAcross, dAcross);
        }
    }
    keepNearer(enterBall(m, d, r), m, d);
    keepNearer(enterBall(m - ab, d, r), m - ab, d);

    if (!best || best->distance > maxDistance) {
        return std::nullopt;
    }
    return best;
}

bool overlaps(const Sphere& query, const Box& box) {
    Vec3 p = glm::conjugate(box.rotation) * (query.center - box.center);
    Vec3 h = box.halfExtents;

    Vec3 offset = p - glm::clamp(p, -h, h);
    // With no radius only the inside is near enough; the nearest point there is p itself.
    bool strictlyInside = glm::all(glm::lessThan(glm::abs(p), h));
    return glm::dot(offset, offset) < query.radius * query.radius || strictlyInside;
}

bool overlaps(const Sphere& query, const Sphere& sphere) {
    Vec3 offset = query.center - sphere.center;
    float reach = query.radius + sphere.radius;
    return glm::dot(offset, offset) < reach * reach;
}

bool overlaps(const Sphere& query, const Capsule& capsule) {
    Vec3 p = query.center - capsule.a;
    Vec3 ab = capsule.b - capsule.a;

    Vec3 offset = p - ab * nearestOnSegment(p, ab);
    float reach = query.radius + capsule.radius;
    return glm::dot(offset, offset) < reach * reach;
}

}  // namespace scurry::geometry
