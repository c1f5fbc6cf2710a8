// A coin group's burst: a throw drawn body by body from the shared random numbers, half a second of rising
// drag, then the colliders on and the drag down to 1.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/props/coin_collecting.h"
#include "tests/support/physics_scene.h"

namespace scurry::game {
namespace {

using test_support::PhysicsScene;

/// One physics step per frame.
constexpr float kFrame = 0.02f;
constexpr float kMass = 0.5f;

struct Group {
    explicit Group(PhysicsScene& world, const std::string& name, float power = 10.0f)
        : root(world.object(name, Vec3(0.0f, 5.0f, 0.0f))), burst(root.addComponent<CoinCollecting>()) {
        burst.power = power;
    }
    /// A coin-like body under the group, its collider off as a coin's starts; without gravity, so that
    /// its velocity shows the throw alone.
    Rigidbody& body(PhysicsScene& world, const std::string& name, Vec3 at, SceneObject* parent = nullptr) {
        SceneObject& made = world.object(name, at, parent ? parent : &root);
        made.addComponent<BoxCollider>().setEnabled(false);
        auto& rigid = made.addComponent<Rigidbody>();
        rigid.setMass(kMass);
        rigid.setUseGravity(false);
        rigid.setDrag(0.5f);
        return rigid;
    }

    SceneObject& root;
    CoinCollecting& burst;
};

TEST(CoinCollectingTest, EachBodyIsThrownWithItsOwnDrawsTakenInTheOrderABCR) {
    PhysicsScene world;
    Group group(world, "Group");
    std::vector<Rigidbody*> thrown;
    thrown.push_back(&group.body(world, "Coin 1", Vec3(0.0f, 5.0f, 0.0f)));
    thrown.push_back(&group.body(world, "Coin 2", Vec3(1.0f, 5.0f, 0.0f)));
    // Hidden: not gathered, so it takes no draws.
    Rigidbody& hidden = group.body(world, "Hidden", Vec3(2.0f, 5.0f, 0.0f));
    hidden.object().setActive(false);
    // Hierarchy order, depth first: a coin's child comes before the coin after it.
    Rigidbody& third = group.body(world, "Coin 3", Vec3(3.0f, 5.0f, 0.0f));
    thrown.push_back(&third);
    thrown.push_back(&group.body(world, "Coin 3 Child", Vec3(3.0f, 6.0f, 0.0f), &third.object()));
    thrown.push_back(&group.body(world, "Coin 4", Vec3(4.0f, 5.0f, 0.0f)));

    // The engine's random source starts from seed 1; the same draws from a source of our own.
    Random same(1);
    std::vector<Vec3> expected;
    for (std::size_t i = 0; i < thrown.size(); ++i) {
        const int a = same.range(-1, 2);
        const int b = same.range(1, 3);
        const int c = same.range(-1, 2);
        const float r = same.range(1.0f, 1.5f);
        expected.push_back(r * 10.0f * Vec3(static_cast<float>(a + 1), static_cast<float>(b + 1), c));
    }

    // Thrown 0.1 s after the first frame, pushed in the step after.
    double thrownAt = 0.0;
    while (thrown.front()->velocity() == Vec3(0.0f) && world.engine().time().time < 1.0) {
        for (Rigidbody* body : thrown) {
            EXPECT_EQ(body->velocity(), Vec3(0.0f)) << body->object().name();
        }
        world.steps(1);
        thrownAt = world.engine().time().time;
    }
    EXPECT_GE(thrownAt, 0.1 + kFrame);
    EXPECT_LE(thrownAt, 0.1 + 3 * kFrame);
    // One force for one step: the same speed per newton for every body, the one-step push of its mass
    // (a little less for the drag of that step).
    const float perNewton = glm::length(thrown.front()->velocity()) / glm::length(expected.front());
    EXPECT_NEAR(perNewton, kFrame / kMass, 0.02f * kFrame / kMass);
    for (std::size_t i = 0; i < thrown.size(); ++i) {
        const Vec3 velocity = thrown[i]->velocity();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(velocity[axis], expected[i][axis] * perNewton, 1e-4f)
                << thrown[i]->object().name() << " axis " << axis;
        }
    }
    EXPECT_EQ(hidden.velocity(), Vec3(0.0f));
}

TEST(CoinCollectingTest, DragRisesForHalfASecondThenTheCollidersComeOnAndTheDragIsOne) {
    PhysicsScene world;
    Group group(world, "Group");
    Rigidbody& coin = group.body(world, "Coin", Vec3(0.0f, 5.0f, 0.0f));
    auto& coinCollider = *coin.object().getComponent<BoxCollider>();
    // A collider that the template left on stays on.
    BoxCollider& leftOn = world.box("Left On", Vec3(3.0f, 0.0f, 0.0f), Vec3(1.0f), &group.root);
    // A group with no bodies only waits and turns its colliders on.
    Group bare(world, "Bare");
    BoxCollider& bareCollider = world.box("Bare Collider", Vec3(6.0f, 0.0f, 0.0f), Vec3(1.0f), &bare.root);
    bareCollider.setEnabled(false);

    // Frames of 1/64 s add up exactly: 32 of them make the half second.
    constexpr float kShortFrame = 1.0f / 64.0f;
    float previous = coin.drag();
    float highest = previous;
    int rises = 0;
    double firstRise = -1.0;
    double onAt = -1.0;
    while (onAt < 0.0 && world.engine().time().time < 2.0) {
        world.engine().frame(kShortFrame);
        const double t = world.engine().time().time;
        if (coinCollider.enabled()) {
            onAt = t;
            break;
        }
        EXPECT_FALSE(bareCollider.enabled()) << "at " << t << " s";
        EXPECT_TRUE(leftOn.enabled());
        if (coin.drag() > previous) {
            EXPECT_NEAR(coin.drag() - previous, 10.0f * kShortFrame, 1e-5f) << "at " << t << " s";
            firstRise = firstRise < 0.0 ? t : firstRise;
            ++rises;
        }
        previous = coin.drag();
        highest = std::max(highest, previous);
    }
    EXPECT_EQ(rises, 32) << "every frame of the half second";
    EXPECT_NEAR(highest, 0.5f + 5.0f, 1e-5f);
    EXPECT_NEAR(firstRise, 0.1, 2 * kShortFrame) << "from the throw on";
    EXPECT_NEAR(onAt - firstRise, 0.5, 1e-6);
    EXPECT_TRUE(bareCollider.enabled()) << "in the same frame";
    EXPECT_TRUE(leftOn.enabled());
    EXPECT_EQ(coin.drag(), 1.0f);
    EXPECT_EQ(group.burst.childrenRigidbody.size(), 1u);
    EXPECT_EQ(group.burst.childrenCollider.size(), 2u);
}

}  // namespace
}  // namespace scurry::game
