#include "engine/camera/view_bounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace scurry {

namespace {

/// The screen points whose floor points stand for all the floor a view sees: the corners, the edges'
/// middles and a grid between, so that an area with a corner cut out is noticed too.
constexpr int kSamplesAcross = 9;
constexpr int kSampleCount = kSamplesAcross * kSamplesAcross;
constexpr int kSlideRounds = 12;
constexpr float kNearerStep = 0.92f;

float screenStep(int i) {
    return -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(kSamplesAcross - 1);
}

Vec2 nearestIn(const FloorRect& rect, Vec2 p) {
    return glm::clamp(p, rect.min, rect.max);
}

}  // namespace

bool FloorArea::contains(Vec2 p, float margin) const {
    return std::any_of(rects.begin(), rects.end(), [&](const FloorRect& rect) {
        return p.x >= rect.min.x - margin && p.x <= rect.max.x + margin && p.y >= rect.min.y - margin &&
               p.y <= rect.max.y + margin;
    });
}

Vec2 FloorArea::nearest(Vec2 p) const {
    Vec2 best = p;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const FloorRect& rect : rects) {
        const Vec2 n = nearestIn(rect, p);
        const float d = glm::dot(n - p, n - p);
        if (d == 0.0f) {
            // Inside this rectangle: nothing is nearer.
            return p;
        }
        if (d < bestDistance) {
            bestDistance = d;
            best = n;
        }
    }
    return best;
}

FloorRect FloorArea::extent() const {
    if (rects.empty()) {
        return {};
    }
    FloorRect all = rects.front();
    for (const FloorRect& rect : rects) {
        all.min = glm::min(all.min, rect.min);
        all.max = glm::max(all.max, rect.max);
    }
    return all;
}

Vec2 floorPointOf(Vec3 eye, Quat rotation, const Lens& lens, Vec2 screen, float height, float reach) {
    const float tanHalf = std::tan(glm::radians(lens.fieldOfView) * 0.5f);
    const Vec3 ray = rotation * Vec3(screen.x * tanHalf * lens.aspect, screen.y * tanHalf, 1.0f);
    const Vec2 across(ray.x, ray.z);
    const float along = glm::length(across);
    const Vec2 foot(eye.x, eye.z);
    if (along <= 1e-6f) {
        return foot;
    }
    // A ray that meets the floor further than `reach` away, or never, is cut there.
    const float drop = eye.y - height;
    const float distance = ray.y < 0.0f ? drop / -ray.y * along : reach;
    return foot + across / along * std::min(distance, reach);
}

Vec2 screenPointOf(Vec3 eye, Quat rotation, const Lens& lens, Vec3 point) {
    const Vec3 local = glm::inverse(rotation) * (point - eye);
    const float tanHalf = std::tan(glm::radians(lens.fieldOfView) * 0.5f);
    if (local.z <= 1e-4f) {
        return Vec2(0.0f, -2.0f);
    }
    return Vec2(local.x / (local.z * tanHalf * lens.aspect), local.y / (local.z * tanHalf));
}

Vec3 confinedEye(Vec3 eye, Quat rotation, const Lens& lens, const FloorArea& area, Vec3 pivot,
                 float closest) {
    if (area.empty()) {
        return eye;
    }
    // What the camera sees of the floor, from the point below the pivot. Moving the camera towards
    // that point shrinks it about that point; sliding the camera slides it.
    const Vec3 base(pivot.x, area.height, pivot.z);
    const Vec2 baseXZ(base.x, base.z);
    std::array<Vec2, kSampleCount> seen{};
    Vec2 lo(std::numeric_limits<float>::infinity());
    Vec2 hi(-std::numeric_limits<float>::infinity());
    for (int i = 0; i < kSampleCount; ++i) {
        const Vec2 screen(screenStep(i % kSamplesAcross), screenStep(i / kSamplesAcross));
        seen[i] = floorPointOf(eye, rotation, lens, screen, area.height) - baseXZ;
        lo = glm::min(lo, seen[i]);
        hi = glm::max(hi, seen[i]);
    }
    const FloorRect all = area.extent();
    const Vec2 room = all.max - all.min;
    const Vec2 view = hi - lo;
    float scale = 1.0f;
    if (view.x > room.x) {
        scale = std::min(scale, room.x / view.x);
    }
    if (view.y > room.y) {
        scale = std::min(scale, room.y / view.y);
    }
    scale = std::max(scale, closest);

    // Slides the view, seen `scale` times as big, into the area; false when it cannot all go in.
    const auto slideIn = [&](float size, Vec2& slide) {
        slide = Vec2(0.0f);
        for (int round = 0; round < kSlideRounds; ++round) {
            Vec2 up(0.0f);
            Vec2 down(0.0f);
            for (const Vec2& offset : seen) {
                const Vec2 p = baseXZ + offset * size + slide;
                const Vec2 push = area.nearest(p) - p;
                up = glm::max(up, push);
                down = glm::min(down, push);
            }
            Vec2 step;
            for (int axis = 0; axis < 2; ++axis) {
                // Pushed both ways: the view is wider than the floor there, so it takes the middle.
                step[axis] = (up[axis] > 0.0f && down[axis] < 0.0f) ? 0.5f * (up[axis] + down[axis])
                                                                    : up[axis] + down[axis];
            }
            if (glm::dot(step, step) < 1e-8f) {
                return glm::dot(up - down, up - down) < 1e-8f;
            }
            slide += step;
        }
        return false;
    };
    // Rooms of several boxes may not hold the view even where their extent would: it comes nearer
    // a step at a time until it fits, or as near as it may.
    Vec2 slide(0.0f);
    while (!slideIn(scale, slide) && scale > closest) {
        scale = std::max(closest, scale * kNearerStep);
    }
    return base + (eye - base) * scale + Vec3(slide.x, 0.0f, slide.y);
}

}  // namespace scurry
