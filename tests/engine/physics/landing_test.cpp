// A body that walks for a while with its collider off, as a cat passing through another character
// does, and then gets it back: it comes back where the collider would first have met a solid on its
// way, never pushed down through the floor or out through the far side of a wall.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/transform.h"
#include "tests/support/physics_scene.h"

namespace scurry {
namespace {

using test_support::PhysicsScene;

// A cat's capsule, lying along z (unit: m).
constexpr float kRadius = 0.22f;
constexpr float kHalfLength = 0.5f;
constexpr float kStep = 0.02f;

/// A floor 0.2 m thick with its top at y = 0, and a cat-sized walker whose centre starts at `at`.
struct Room : PhysicsScene {
    explicit Room(Vec3 at) {
        box("Floor", Vec3(0.0f, -0.1f, 0.0f), Vec3(20.0f, 0.2f, 20.0f));
        SceneObject& made = object("Walker", at);
        capsule = &made.addComponent<CapsuleCollider>();
        capsule->setRadius(kRadius);
        capsule->setHeight(2.0f * kHalfLength);
        capsule->setDirection(2);
        walker = &made.addComponent<Rigidbody>();
        walker->setMass(4.0f);
        walker->setConstraints(RigidbodyConstraints{RigidbodyConstraints::FreezeRotation});
    }

    /// A block standing on the floor whose near face is at z = `front`.
    void block(float front, Vec3 size) {
        box("Block", Vec3(0.0f, size.y / 2.0f, front + size.z / 2.0f), size);
    }

    Vec3 at() const { return walker->transform().position(); }

    /// Walks along +z at `speed` for `seconds` with the collider off, no gravity and the height frozen;
    /// then the collider is back on: it stands for one step, and walks on the same way for two seconds.
    void passThrough(float speed, float seconds) {
        capsule->setEnabled(false);
        walker->setUseGravity(false);
        walker->setConstraints(RigidbodyConstraints{RigidbodyConstraints::FreezePositionY});
        walk(speed, static_cast<int>(seconds / kStep + 0.5f));
        capsule->setEnabled(true);
        walker->setUseGravity(true);
        walker->setConstraints(RigidbodyConstraints{RigidbodyConstraints::FreezeRotation});
        walk(0.0f, 1);
        landedAt = at();
        for (int i = 0; i < 100; ++i) {
            walk(speed, 1);
            lowest = std::min(lowest, at().y);
            furthest = std::max(furthest, at().z);
        }
    }

    void walk(float speed, int count) {
        for (int i = 0; i < count; ++i) {
            walker->setVelocity(Vec3(0.0f, 0.0f, speed));
            steps(1);
        }
    }

    CapsuleCollider* capsule = nullptr;
    Rigidbody* walker = nullptr;
    Vec3 landedAt{0.0f};
    float lowest = 1e9f;
    float furthest = -1e9f;
};

TEST(Landing, ABodyComesBackShortOfTheFirstSolidOnItsWayAndStaysOnTheFloor) {
    struct Case {
        const char* what;
        float startY;  // the centre's height; standing is kRadius
        float startZ;
        float speed;  // m/s, for half a second
        float front;  // the block's near face, or 0 for none
        Vec3 block;
    };
    const Vec3 wall(4.0f, 1.2f, 0.2f);
    const Vec3 bed(4.0f, 0.45f, 2.0f);
    // Each walks 0.8 m (1.3 m at 2.6 m/s) with its front end starting 0.25 m or more short of the block.
    const Case cases[] = {
        {"on an open floor it lands where it went", kRadius, 0.0f, 1.6f, 0.0f, {}},
        {"sunk 5 cm into the floor it lands where it went", kRadius - 0.05f, 0.0f, 1.6f, 0.0f, {}},
        {"halfway into a wall", kRadius, 1.25f, 1.6f, 2.0f, wall},
        {"past the middle of a wall", kRadius, 1.35f, 1.6f, 2.0f, wall},
        {"right through a wall", kRadius, 1.45f, 2.6f, 2.0f, wall},
        {"into a bed that stands on the floor", kRadius, 1.25f, 1.6f, 2.0f, bed},
    };
    for (const Case& c : cases) {
        Room room(Vec3(0.0f, c.startY, c.startZ));
        if (c.front > 0.0f) {
            room.block(c.front, c.block);
        }
        room.steps(1);
        const float walked = c.speed * 0.5f;
        room.passThrough(c.speed, 0.5f);
        if (c.front == 0.0f) {
            EXPECT_NEAR(room.landedAt.z, c.startZ + walked, 0.005f) << c.what;
            EXPECT_NEAR(room.at().y, kRadius, 0.01f) << c.what << ": standing on the floor at the end";
            continue;
        }
        const float touching = c.front - kHalfLength;
        EXPECT_NEAR(room.landedAt.z, touching, 0.02f) << c.what << ": its front end at the near face";
        EXPECT_LT(room.furthest, touching + 0.02f) << c.what << ": and held there while it walks on";
        EXPECT_GT(room.lowest, kRadius - 0.02f) << c.what << ": never pushed into the floor";
    }
}

TEST(Landing, ItPassesThroughTheBodyItWasTouchingButNotOneItMeetsOnTheWay) {
    for (bool touching : {true, false}) {
        Room room(Vec3(0.0f, kRadius, 0.0f));
        // Another walker's size, resting on the floor ahead: end to end with it, or 0.3 m further.
        const float gap = touching ? 0.0f : 0.3f;
        SceneObject& other = room.object("Other", Vec3(0.0f, kRadius, 2.0f * kHalfLength + gap));
        auto& capsule = other.addComponent<CapsuleCollider>();
        capsule.setRadius(kRadius);
        capsule.setHeight(2.0f * kHalfLength);
        capsule.setDirection(2);
        auto& body = other.addComponent<Rigidbody>();
        body.setMass(4.0f);
        body.setConstraints(RigidbodyConstraints{RigidbodyConstraints::FreezeRotation});
        room.steps(2);
        room.passThrough(1.6f, 0.5f);
        if (touching) {
            EXPECT_GT(room.landedAt.z, 0.8f) << "not put back: it went on into the body it passes through";
        } else {
            EXPECT_NEAR(room.landedAt.z, gap, 0.02f) << "put back end to end with the body in its way";
        }
    }
}

}  // namespace
}  // namespace scurry
