#pragma once

// A furnished room for the physics tests and benchmarks: a 20 x 20 m floor, four walls and about two
// hundred pieces of furniture (boxes at random turns, some capsules and balls), all fixed colliders;
// and the rays the benchmarks cast in it.

#include <random>
#include <vector>

#include "tests/support/physics_scene.h"

namespace scurry::test_support {

inline constexpr float kRoomHalfWidth = 10.0f;

inline void furnishRoom(PhysicsScene& world, int pieces = 195, unsigned seed = 7) {
    world.box("Floor", Vec3(0, -0.5f, 0), Vec3(2 * kRoomHalfWidth, 1, 2 * kRoomHalfWidth));
    world.box("North Wall", Vec3(0, 1.5f, kRoomHalfWidth), Vec3(2 * kRoomHalfWidth, 3, 0.2f));
    world.box("South Wall", Vec3(0, 1.5f, -kRoomHalfWidth), Vec3(2 * kRoomHalfWidth, 3, 0.2f));
    world.box("East Wall", Vec3(kRoomHalfWidth, 1.5f, 0), Vec3(0.2f, 3, 2 * kRoomHalfWidth));
    world.box("West Wall", Vec3(-kRoomHalfWidth, 1.5f, 0), Vec3(0.2f, 3, 2 * kRoomHalfWidth));
    std::mt19937 random(seed);
    auto between = [&random](float low, float high) {
        return low + (high - low) * static_cast<float>(random() % 10000) / 10000.0f;
    };
    for (int i = 0; i < pieces; ++i) {
        const Vec3 at(between(-9.0f, 9.0f), 0.0f, between(-9.0f, 9.0f));
        const std::string name = "Piece " + std::to_string(i);
        if (i % 20 == 7) {
            SceneObject& lamp = world.object(name, at + Vec3(0, 0.8f, 0));
            auto& capsule = lamp.addComponent<CapsuleCollider>();
            capsule.setRadius(between(0.1f, 0.3f));
            capsule.setHeight(1.6f);
            capsule.setDirection(i % 3);
        } else if (i % 20 == 13) {
            world.object(name, at + Vec3(0, 0.3f, 0)).addComponent<SphereCollider>().setRadius(0.3f);
        } else {
            const Vec3 size(between(0.3f, 1.5f), between(0.3f, 1.5f), between(0.3f, 1.5f));
            BoxCollider& box = world.box(name, at + Vec3(0, size.y * 0.5f, 0), size);
            box.transform().setEulerAngles(Vec3(0, between(0.0f, 360.0f), 0));
        }
    }
}

struct RoomRay {
    Vec3 origin;
    /// Unit length.
    Vec3 direction;
};

/// Rays from free points of the room in every direction, nearly level, as a vision cone casts them.
inline std::vector<RoomRay> roomRays(PhysicsWorld& physics, int count, unsigned seed = 3) {
    std::mt19937 random(seed);
    auto between = [&random](float low, float high) {
        return low + (high - low) * static_cast<float>(random() % 100000) / 100000.0f;
    };
    std::vector<RoomRay> rays;
    while (static_cast<int>(rays.size()) < count) {
        const Vec3 origin(between(-9.5f, 9.5f), between(0.05f, 1.0f), between(-9.5f, 9.5f));
        if (physics.overlapSphere(origin, 0.05f, LayerMask::everything()).empty()) {
            rays.push_back(
                {origin, glm::normalize(Vec3(between(-1, 1), between(-0.1f, 0.1f), between(-1, 1)))});
        }
    }
    return rays;
}

}  // namespace scurry::test_support
