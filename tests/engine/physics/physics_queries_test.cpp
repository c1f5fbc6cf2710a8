/*
 * Checks the physics world's raycasts, sphere overlaps and ray fans against answers worked out in
 * other ways. Small scenes with boxes at known places come first. Then many rays cross a furnished
 * room, and each single ray is held against a brute-force search that casts at the solid of every
 * collider its filter admits. Fans are held to the single rays exactly, so they are tied to the
 * same search. Bullet's own ray test is a second opinion, counted or used just where it agrees.
 * Fixed seeds make the rays repeatable, and hit counts at the end keep a test from passing on
 * empty air.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "engine/core/transform.h"
#include "engine/physics/shape_queries.h"
#include "tests/support/furnished_room.h"
#include "tests/support/physics_scene.h"

namespace scurry {
namespace {

using test_support::PhysicsScene;

// Two layers other than the default one, so that a mask can take one group of colliders and leave
// the rest.
constexpr int kObstacle = 8;
constexpr int kTarget = 9;

// Three solids stand in line along z. Masking or disabling the nearer ones in turn uncovers the
// next, so each query shows what was left out as well as what was met.
TEST(Raycast, FindsTheClosestColliderOnTheMaskWithWhereAndWhat) {
    PhysicsScene world;
    BoxCollider& near = world.box("Near", Vec3(0, 0, 3), Vec3(1, 1, 1));
    near.object().setLayer(kObstacle);
    BoxCollider& far = world.box("Far", Vec3(0, 0, 6), Vec3(1, 1, 1));
    Rigidbody& ball = world.ball("Ball", Vec3(0, 0, 9));
    ball.setUseGravity(false);

    RaycastHit hit;
    // The direction has length 2, yet the distance must come back in metres: the box centred at z
    // = 3 is 1 m deep, so its near face is at 2.5, not 1.25.
    ASSERT_TRUE(world.physics().raycast(Vec3(0), Vec3(0, 0, 2), hit));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_FLOAT_EQ(hit.distance, 2.5f);
    EXPECT_TRUE(approxEqual(hit.point, Vec3(0, 0, 2.5f)));
    EXPECT_TRUE(approxEqual(hit.normal, Vec3(0, 0, -1)));
    // A collider with no body above it reports a null rigidbody, so callers have to check before
    // using it.
    EXPECT_EQ(hit.rigidbody, nullptr);

    // The near box is on kObstacle, so this mask lets the ray pass through it to the far one.
    ASSERT_TRUE(world.physics().raycast(Vec3(0), Vec3(0, 0, 1), hit, 100.0f, LayerMask::of(kDefaultLayer)));
    EXPECT_EQ(hit.collider, &far);
    // The far box's near face is at 6 - 0.5 = 5.5 m, half a metre beyond this ray's reach.
    EXPECT_FALSE(world.physics().raycast(Vec3(0), Vec3(0, 0, 1), 5.0f, LayerMask::of(kDefaultLayer)));
    EXPECT_FALSE(world.physics().raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, LayerMask::of(kTarget)));

    // No step runs between the switch and the query, so disabling a collider has to show in
    // raycasts at once.
    far.setEnabled(false);
    ASSERT_TRUE(world.physics().raycast(Vec3(0), Vec3(0, 0, 1), hit, 100.0f, LayerMask::of(kDefaultLayer)));
    EXPECT_EQ(hit.object(), &ball.object());
    EXPECT_EQ(hit.rigidbody, &ball);
    EXPECT_FALSE(world.physics().raycast(Vec3(0), Vec3(0), 100.0f)) << "no direction, no hit";
}

// The near faces are at 1.5, 3.5 and 5.5 m. Each of the three queries should stop at a different
// one, depending on its mask and on how it treats triggers.
TEST(Raycast, TheDefaultMaskSkipsIgnoreRaycastAndTriggersCanBeSkipped) {
    PhysicsScene world;
    BoxCollider& ignored = world.box("Ignored", Vec3(0, 0, 2), Vec3(1, 1, 1));
    ignored.object().setLayer(kIgnoreRaycastLayer);
    BoxCollider& trigger = world.box("Trigger", Vec3(0, 0, 4), Vec3(1, 1, 1));
    trigger.setTrigger(true);
    BoxCollider& wall = world.box("Wall", Vec3(0, 0, 6), Vec3(1, 1, 1));

    RaycastHit hit;
    // Called without a mask or trigger setting, the ray skips the box at 1.5 m for its layer but
    // still reports the trigger.
    ASSERT_TRUE(world.physics().raycast(Vec3(0), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider, &trigger);
    ASSERT_TRUE(world.physics().raycast(Vec3(0), Vec3(0, 0, 1), hit, PhysicsWorld::kUnlimited,
                                        kDefaultRaycastLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider, &wall);
    // A full mask takes in the Ignore Raycast layer too, so the first box now hides the other two.
    ASSERT_TRUE(world.physics().raycast(Vec3(0), Vec3(0, 0, 1), hit, 10.0f, LayerMask::everything()));
    EXPECT_EQ(hit.collider, &ignored);
}

TEST(Raycast, ARayStartingInsideAColliderDoesNotSeeIt) {
    PhysicsScene world;
    // The cat looks for walls from its own position, inside its own collider.
    Rigidbody& cat = world.ball("Cat", Vec3(0, 0, 0));
    cat.setUseGravity(false);
    // The near face is at 1.5 - 0.1 = 1.4 m, inside the 2 m reach, so the ray finds the wall once
    // it ignores the ball around its origin.
    BoxCollider& wall = world.box("Wall", Vec3(0, 0, 1.5f), Vec3(4, 2, 0.2f));
    RaycastHit hit;
    ASSERT_TRUE(world.physics().raycast(Vec3(0), Vec3(0, 0, 1), hit, 2.0f));
    EXPECT_EQ(hit.collider, &wall);
}

// The crate has a collider but no body of its own, so it rides on the cart's body. The ray must
// meet it at its new place, and the hit must name the crate's collider together with the cart's
// body.
TEST(Raycast, CollidersUnderABodyAreHitWhereTheBodyHasTakenThem) {
    PhysicsScene world;
    SceneObject& cart = world.object("Cart", Vec3(0, 0, 0));
    auto& body = cart.addComponent<Rigidbody>();
    body.setUseGravity(false);
    SceneObject& crate = world.object("Crate", Vec3(3, 0, 0), &cart);
    crate.setLayer(kObstacle);
    auto& box = crate.addComponent<BoxCollider>();
    body.setVelocity(Vec3(0, 0, 5));
    world.steps(50);  // 5 m along z
    RaycastHit hit;
    // Straight down over the crate's starting place, where nothing may be left behind.
    EXPECT_FALSE(world.physics().raycast(Vec3(3, 5, 0), Vec3(0, -1, 0), 10.0f));
    ASSERT_TRUE(world.physics().raycast(Vec3(3, 5, 5), Vec3(0, -1, 0), hit, 10.0f, LayerMask::of(kObstacle)));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.rigidbody, &body);
    // The ray starts at y = 5 and the crate's top is at 0.5, which leaves 4.5 m.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

// The boxes are made from the farthest to the nearest, at x = 5 down to 0, so a result sorted by
// distance would come out in a different order from the expected one.
TEST(OverlapSphere, ReturnsEveryColliderOnTheMaskInTheOrderTheyWereMade) {
    PhysicsScene world;
    std::vector<Collider*> made;
    for (int i = 0; i < 6; ++i) {
        BoxCollider& box = world.box("Box" + std::to_string(i), Vec3(float(5 - i), 0, 0), Vec3(0.5f));
        // Even boxes go to kTarget and odd ones to kObstacle, so within reach the first mask picks
        // boxes 2 and 4 and the other picks 3 and 5.
        box.object().setLayer(i % 2 == 0 ? kTarget : kObstacle);
        made.push_back(&box);
    }
    BoxCollider& trigger = world.box("Trigger", Vec3(0, 0, 1), Vec3(0.5f));
    trigger.setTrigger(true);
    trigger.object().setLayer(kTarget);

    // Radius 3.6 around the origin reaches boxes 2..5 (x = 3, 2, 1, 0) but not 0 and 1 (x = 5, 4).
    EXPECT_EQ(world.physics().overlapSphere(Vec3(0), 3.6f, LayerMask::of(kTarget)),
              (std::vector<Collider*>{made[2], made[4], &trigger}));
    EXPECT_EQ(world.physics().overlapSphere(Vec3(0), 3.6f, LayerMask::of(kTarget), QueryTriggers::Ignore),
              (std::vector<Collider*>{made[2], made[4]}));
    EXPECT_EQ(world.physics().overlapSphere(Vec3(0), 3.6f, LayerMask::of(kObstacle)),
              (std::vector<Collider*>{made[3], made[5]}));
    // Switching off the object drops its collider from the overlap with no step in between.
    made[4]->object().setActive(false);
    EXPECT_EQ(world.physics().overlapSphere(Vec3(0), 3.6f, LayerMask::of(kTarget), QueryTriggers::Ignore),
              (std::vector<Collider*>{made[2]}));
}

/// A collider's solid in world space, worked out from its transform alone: for a collider under a body,
/// where the body's transform has put it.
struct Solid {
    ColliderShape shape;
    // The middle of the solid itself, with the collider's own offset already turned and added; it
    // can lie away from the object's position.
    Vec3 center;
    Quat rotation;
};
// The world scale goes into `shape`, so the offset that comes out is just turned and added to the
// position here; scaling it again would misplace the solid. Nothing is read from the physics
// world, which keeps this answer independent of the one under test.
Solid solidOf(const Collider& collider) {
    const Transform& at = collider.transform();
    const ColliderShape shape = collider.shape(at.lossyScale());
    return {shape, at.position() + at.rotation() * shape.offset, at.rotation()};
}

// Casts at the solid with the plain geometry routines, with no broadphase involved. An empty
// result means the ray misses within `length`.
std::optional<geometry::RayHit> castAt(const Solid& solid, const geometry::Ray& ray, float length) {
    switch (solid.shape.kind) {
        case ColliderShape::Kind::Box:
            return geometry::raycast(ray, length,
                                     geometry::Box{solid.center, solid.rotation, solid.shape.halfExtents});
        case ColliderShape::Kind::Sphere:
            return geometry::raycast(ray, length, geometry::Sphere{solid.center, solid.shape.radius});
        case ColliderShape::Kind::Capsule: {
            Vec3 axis(0.0f);
            // The axis is an index, so 0, 1 or 2 puts the half segment into x, y or z. Turned into
            // world space and taken both ways from the centre, it gives the two ends of the
            // capsule's core.
            axis[solid.shape.axis] = solid.shape.halfSegment;
            const Vec3 half = solid.rotation * axis;
            return geometry::raycast(
                ray, length, geometry::Capsule{solid.center - half, solid.center + half, solid.shape.radius});
        }
    }
    return std::nullopt;
}

/// What one ray asks for besides where it goes.
struct RayFilter {
    LayerMask mask;
    QueryTriggers triggers;
};

/// The closest collider along the ray, by testing every one the filter lets through: what the
/// broadphase walk must find.
std::optional<std::pair<const Collider*, float>> bruteForce(const Scene& scene, const geometry::Ray& ray,
                                                            float length, RayFilter filter) {
    std::optional<std::pair<const Collider*, float>> best;
    for (const auto& object : scene.objects()) {
        // The layer is that of the collider's own object, not of the body it rides on, so riders
        // of one cart can pass or fail the mask separately.
        if (!object->activeInHierarchy() || !filter.mask.contains(object->layer())) {
            continue;
        }
        // One object may hold several colliders, and each is tried by itself.
        for (const Collider* collider : object->getComponents<Collider>()) {
            if (!collider->enabled() || (collider->isTrigger() && filter.triggers == QueryTriggers::Ignore)) {
                continue;
            }
            auto hit = castAt(solidOf(*collider), ray, length);
            // The strict comparison keeps the collider found first when two lie at the same
            // distance.
            if (hit && (!best || hit->distance < best->second)) {
                best = std::make_pair(collider, hit->distance);
            }
        }
    }
    return best;
}

/// What the furnished room lacks: bodies made of several colliders (some on other layers, one with a
/// trigger riding on it), scaled and turned colliders, colliders moved off their objects by `center`,
/// triggers, and colliders on masked layers, "Ignore Raycast" among them.
void addAwkwardPieces(PhysicsScene& world) {
    // The fixed seed lays the pieces out the same way on each run, so a failing ray can be met
    // again.
    std::mt19937 random(5);
    auto between = [&random](float low, float high) {
        // Cuts the range into 10000 equal parts, with `low` included and `high` left out:
        // between(-8, 8) moves in steps of 0.0016.
        return low + (high - low) * static_cast<float>(random() % 10000) / 10000.0f;
    };
    for (int i = 0; i < 14; ++i) {
        const std::string name = "Cart " + std::to_string(i);
        SceneObject& cart = world.object(name, Vec3(between(-8.0f, 8.0f), 0.4f, between(-8.0f, 8.0f)));
        cart.transform().setEulerAngles(Vec3(0, between(0.0f, 360.0f), 0));
        auto& body = cart.addComponent<Rigidbody>();
        // Kinematic carts are not pulled down by gravity, so they stay where they were put even in
        // a test that runs hundreds of steps.
        body.setKinematic(true);
        // The body's own collider, off centre, then three riders: a turned box, a ball off its object and
        // a capsule on a scaled object.
        auto& base = cart.addComponent<BoxCollider>();
        base.setSize(Vec3(1.2f, 0.3f, 0.8f));
        base.setCenter(Vec3(0.0f, -0.2f, 0.3f));
        // The world position given here is a placeholder; the local position set on the next line
        // decides where the crate sits on the cart.
        SceneObject& crate = world.object(name + " Crate", cart.transform().position(), &cart);
        crate.transform().setLocalPosition(Vec3(0.6f, 0.35f, -0.2f));
        crate.transform().setLocalEulerAngles(Vec3(between(-30.0f, 30.0f), between(0.0f, 90.0f), 0));
        crate.addComponent<BoxCollider>().setSize(Vec3(0.5f, 0.4f, 0.6f));
        crate.setLayer(i % 2 == 0 ? kObstacle : kDefaultLayer);
        SceneObject& wheel = world.object(name + " Wheel", cart.transform().position(), &cart);
        wheel.transform().setLocalPosition(Vec3(-0.5f, 0.0f, 0.0f));
        auto& ball = wheel.addComponent<SphereCollider>();
        ball.setRadius(0.25f);
        ball.setCenter(Vec3(0.0f, 0.0f, -0.45f));
        wheel.setLayer(i % 3 == 0 ? kTarget : kDefaultLayer);
        SceneObject& pole = world.object(name + " Pole", cart.transform().position(), &cart);
        pole.transform().setLocalPosition(Vec3(0.0f, 0.7f, 0.5f));
        // The scale is uneven, and the capsule's direction below runs through all three axes over
        // the carts, so its length is scaled by 0.5 on some and by 1.5 on others.
        pole.transform().setLocalScale(Vec3(0.5f, 1.5f, 0.5f));
        auto& capsule = pole.addComponent<CapsuleCollider>();
        capsule.setHeight(1.0f);
        capsule.setRadius(0.3f);
        capsule.setDirection(i % 3);
        // Carts 1, 5, 9 and 13 carry a trigger as a further collider of the same body.
        if (i % 4 == 1) {
            SceneObject& sensor = world.object(name + " Sensor", cart.transform().position(), &cart);
            sensor.transform().setLocalPosition(Vec3(0.0f, 0.3f, -0.6f));
            auto& trigger = sensor.addComponent<BoxCollider>();
            trigger.setSize(Vec3(0.9f, 0.5f, 0.4f));
            trigger.setTrigger(true);
        }
        // A single pole sits on the Ignore Raycast layer, so one body has a part that the default
        // mask must skip while its other parts are still seen.
        if (i == 6) {
            pole.setLayer(kIgnoreRaycastLayer);
        }
    }
    // These pieces have no body, so they test fixed colliders that are tilted, unevenly scaled and
    // off centre, in three shapes by turns.
    for (int i = 0; i < 24; ++i) {
        const std::string name = "Oddment " + std::to_string(i);
        SceneObject& piece =
            world.object(name, Vec3(between(-9.0f, 9.0f), between(0.2f, 1.5f), between(-9.0f, 9.0f)));
        piece.transform().setEulerAngles(Vec3(between(-40.0f, 40.0f), between(0.0f, 360.0f), 0));
        piece.transform().setLocalScale(Vec3(between(0.5f, 2.0f), between(0.5f, 2.0f), between(0.5f, 2.0f)));
        Collider* collider = nullptr;
        switch (i % 3) {
            case 0: {
                auto& box = piece.addComponent<BoxCollider>();
                box.setSize(Vec3(0.6f, 0.3f, 0.5f));
                collider = &box;
                break;
            }
            case 1:
                collider = &piece.addComponent<SphereCollider>();
                static_cast<SphereCollider*>(collider)->setRadius(0.2f);
                break;
            default: {
                auto& capsule = piece.addComponent<CapsuleCollider>();
                capsule.setRadius(0.15f);
                capsule.setHeight(0.8f);
                capsule.setDirection(2);
                collider = &capsule;
                break;
            }
        }
        collider->setCenter(Vec3(between(-0.4f, 0.4f), between(-0.2f, 0.2f), between(-0.4f, 0.4f)));
        collider->setTrigger(i % 4 == 3);
        const int layers[] = {kDefaultLayer, kObstacle, kTarget, kIgnoreRaycastLayer};
        // Every fourth piece is a trigger, and the triggers run through all four layers: piece 7
        // has 7 / 4 = 1 and goes to kObstacle, piece 15 has 3 and goes to Ignore Raycast. The
        // others follow their shape: boxes on the default layer, spheres on kObstacle, capsules on
        // kTarget.
        piece.setLayer(layers[i % 4 == 3 ? (i / 4) % 4 : i % 3]);
    }
}

// Random rays in a furnished room with awkward pieces added, under masks and with triggers seen or not.
// The fast path must give exactly the closest solid that testing every collider gives, and the answer
// of Bullet's own ray test wherever Bullet is right: Bullet's convex ray test stops iterating near the
// surface, so it meets solids early (the more so the flatter the ray comes in) and now and then clips a
// corner the ray misses.
TEST(Raycast, TheFastPathAnswersAsBulletsOwnRayTestDoes) {
    // The most by which Bullet's distance may differ and still count as the same answer, in
    // metres. Twice this is also the clearance a ray's origin needs from every collider.
    constexpr float kBulletSlack = 0.012f;
    PhysicsScene world;
    test_support::furnishRoom(world);
    addAwkwardPieces(world);
    const RayFilter filters[] = {
        {kDefaultRaycastLayers, QueryTriggers::Collide},
        {kDefaultRaycastLayers, QueryTriggers::Ignore},
        {LayerMask::everything(), QueryTriggers::Collide},
        {LayerMask::of(kObstacle).with(kTarget), QueryTriggers::Collide},
        {LayerMask::of(kDefaultLayer).with(kObstacle), QueryTriggers::Ignore},
    };
    std::mt19937 random(11);
    auto between = [&random](float low, float high) {
        return low + (high - low) * static_cast<float>(random() % 100000) / 100000.0f;
    };
    int compared = 0;
    int hits = 0;
    int sameAsBullet = 0;
    // Hits on what the room alone lacks: a body's second or later collider, a scaled or off-centre
    // collider, a trigger, a collider off the default layer.
    int awkwardHits = 0;
    // Counts rays that were compared, not rays drawn: an origin too close to a solid is thrown
    // away and another is drawn.
    while (compared < 4000) {
        const Vec3 origin(between(-9.5f, 9.5f), between(0.05f, 2.0f), between(-9.5f, 9.5f));
        // Bullet counts a ray that starts inside a solid differently; such rays are not compared.
        if (!world.physics().overlapSphere(origin, 2 * kBulletSlack, LayerMask::everything()).empty()) {
            continue;
        }
        const Vec3 direction(between(-1, 1), between(-0.3f, 0.3f), between(-1, 1));
        // The length changes with each ray and the filter with each pair, so rays 0 and 1 try the
        // first filter at 2 m and 10 m. Over 4000 rays each of the ten pairings gets 400.
        const float length = compared % 2 == 0 ? 2.0f : 10.0f;
        const RayFilter& filter = filters[(compared / 2) % std::size(filters)];
        RaycastHit fast;
        RaycastHit reference;
        const bool fastHit =
            world.physics().raycast(origin, direction, fast, length, filter.mask, filter.triggers);
        const bool referenceHit = world.physics().raycastThroughBullet(origin, direction, reference, length,
                                                                       filter.mask, filter.triggers);
        // The direction was drawn without regard to its length, so it is normalised here to make
        // the exact distance come out in metres.
        const auto exact =
            bruteForce(world.scene(), geometry::Ray{origin, glm::normalize(direction)}, length, filter);
        ++compared;
        SCOPED_TRACE("ray " + std::to_string(compared));
        // This has to stop the test: after a mismatch the lines below could read an empty `exact`.
        ASSERT_EQ(fastHit, exact.has_value());
        if (fastHit) {
            ++hits;
            EXPECT_EQ(fast.collider, exact->first)
                << fast.object()->name() << " instead of " << exact->first->object().name();
            EXPECT_NEAR(fast.distance, exact->second, 1e-5f);
            const Collider& met = *exact->first;
            // True for a collider on a child of the body's object, such as a crate or a wheel. The
            // cart's own base box is not one, but its off-centre position still counts it as
            // awkward below.
            const bool riderOrOffBody =
                met.attachedRigidbody() && &met.object() != &met.attachedRigidbody()->object();
            awkwardHits += riderOrOffBody || met.center() != Vec3(0.0f) ||
                           met.transform().lossyScale() != Vec3(1.0f) || met.isTrigger() ||
                           met.object().layer() != kDefaultLayer;
        }
        // A ray that both miss counts as the same answer. Differences are tallied here rather than
        // failed one by one, because Bullet's answer may be the one that is off.
        sameAsBullet += fastHit == referenceHit &&
                        (!fastHit || (fast.collider == reference.collider &&
                                      std::abs(fast.distance - reference.distance) < kBulletSlack));
    }
    EXPECT_GT(hits, 1000) << "the rays should meet furniture often";
    EXPECT_LT(hits, 3800) << "and miss it sometimes";
    EXPECT_GT(awkwardHits, 150) << "and the awkward pieces often enough to matter";
    // 97 percent of 4000 is 3880, so at most 119 rays may differ from Bullet.
    EXPECT_GT(sameAsBullet, compared * 97 / 100);
    RecordProperty("same_as_bullet", sameAsBullet);
    RecordProperty("awkward_hits", awkwardHits);
}

/// Two answers to one ray are the same: the same collider and body at the same distance, point and normal.
void expectSameHit(bool metA, const RaycastHit& a, bool metB, const RaycastHit& b) {
    // A failed ASSERT leaves just this helper, and the calling test goes on to its next ray. When
    // both rays miss, the hits are not compared.
    ASSERT_EQ(metA, metB);
    if (metA) {
        EXPECT_EQ(a.collider, b.collider);
        EXPECT_EQ(a.rigidbody, b.rigidbody);
        // Compared for equality with no tolerance: a fan has to reach the very same numbers as the
        // single ray, not merely close ones.
        EXPECT_EQ(a.distance, b.distance);
        EXPECT_EQ(a.point, b.point);
        EXPECT_EQ(a.normal, b.normal);
    }
}

// Holds a ray's answer to the brute-force one. The distance gets a small tolerance, since the two
// may round differently on the way, and the ASSERT returns before an empty `exact` could be read.
void expectExact(bool met, const RaycastHit& hit,
                 const std::optional<std::pair<const Collider*, float>>& exact) {
    ASSERT_EQ(met, exact.has_value());
    if (met) {
        EXPECT_EQ(hit.collider, exact->first)
            << hit.object()->name() << " instead of " << exact->first->object().name();
        EXPECT_NEAR(hit.distance, exact->second, 1e-5f);
    }
}

// The rays the physics benchmark times, at both its lengths: a ray, and a fan aimed from the ray's
// origin, meet what testing every collider meets, and what Bullet's own ray test meets wherever Bullet's
// answer is exact.
TEST(Raycast, TheBenchmarksRaysMeetWhatTestingEveryColliderMeets) {
    PhysicsScene world;
    test_support::furnishRoom(world);
    world.steps(1);
    const std::vector<test_support::RoomRay> rays = test_support::roomRays(world.physics(), 1024);
    // Despite its name this is the default raycast mask, not all layers. It has to match what the
    // calls below use when they pass no filter, or the brute force would answer another question.
    const RayFilter everything{kDefaultRaycastLayers, QueryTriggers::Collide};
    RayFan fan;
    for (const float length : {2.0f, 10.0f}) {
        int bulletExact = 0;
        int hits = 0;
        for (std::size_t i = 0; i < rays.size(); ++i) {
            const test_support::RoomRay& ray = rays[i];
            SCOPED_TRACE("length " + std::to_string(length) + ", ray " + std::to_string(i));
            RaycastHit hit;
            const bool met = world.physics().raycast(ray.origin, ray.direction, hit, length);
            const auto exact =
                bruteForce(world.scene(), geometry::Ray{ray.origin, ray.direction}, length, everything);
            expectExact(met, hit, exact);
            hits += met;

            // The one fan is aimed afresh for each ray, so nothing from the previous origin or
            // length may linger in it.
            world.physics().aim(fan, ray.origin, length);
            RaycastHit fanned;
            expectSameHit(world.physics().raycast(fan, ray.direction, fanned), fanned, met, hit);

            RaycastHit bullet;
            const bool bulletMet =
                world.physics().raycastThroughBullet(ray.origin, ray.direction, bullet, length);
            // Bullet gets a say only where it matches the brute force in hit or miss, collider and
            // distance to 1e-5. If it stops 8 mm early, for example, the ray is left out of this
            // comparison.
            if (bulletMet == exact.has_value() &&
                (!bulletMet ||
                 (bullet.collider == exact->first && std::abs(bullet.distance - exact->second) <= 1e-5f))) {
                ++bulletExact;
                EXPECT_EQ(met, bulletMet);
                EXPECT_EQ(hit.collider, bullet.collider);
            }
        }
        // Checked for each length separately, out of 1024 rays, so the short rays cannot lean on
        // the hits of the long ones.
        EXPECT_GT(hits, 500) << "the rays meet furniture";
        EXPECT_GT(bulletExact, 300) << "Bullet's answer is exact often enough to compare";
        RecordProperty("bullet_exact_" + std::to_string(static_cast<int>(length)), bulletExact);
    }
}

// Fans in the room with the awkward pieces and bodies at rest, some asleep, with and without an arc:
// every ray of a fan, under every filter, gets exactly the answer of the single ray.
TEST(RayFan, EachRayAnswersAsTheSingleRayDoes) {
    PhysicsScene world;
    test_support::furnishRoom(world);
    addAwkwardPieces(world);
    std::vector<Rigidbody*> balls;
    // Eight balls are dropped from y = 3 along a line, at x = -7 to 7 in steps of 2.
    for (int i = 0; i < 8; ++i) {
        balls.push_back(
            &world.ball("Resting " + std::to_string(i), Vec3(-7.0f + 2.0f * float(i), 3.0f, 0.5f)));
    }
    // Six seconds of simulated time, for the balls to land, settle and in part fall asleep.
    world.steps(300);
    ASSERT_TRUE(std::any_of(balls.begin(), balls.end(), [&](Rigidbody* b) {
        return world.physics().isSleeping(*b);
    })) << "a body asleep on the floor is still seen";
    const RayFilter filters[] = {
        {kDefaultRaycastLayers, QueryTriggers::Collide},
        {kDefaultRaycastLayers, QueryTriggers::Ignore},
        {LayerMask::of(kObstacle).with(kTarget), QueryTriggers::Collide},
    };
    // Only the origins of these rays are used; the directions come from the headings in the inner
    // loop.
    const std::vector<test_support::RoomRay> origins = test_support::roomRays(world.physics(), 60, 17);
    RayFan fan;
    int hits = 0;
    int bodyHits = 0;
    for (std::size_t i = 0; i < origins.size(); ++i) {
        // The filter changes with i % 3, while i % 4 sets both the reach and whether there is an
        // arc: 0 and 1 look all round, 2 and 3 keep to an arc, each at 3 m and then 12 m. That
        // makes 12 combinations, and 60 origins try each five times.
        const RayFilter& filter = filters[i % std::size(filters)];
        const float reach = i % 2 == 0 ? 3.0f : 12.0f;
        // Every other fan keeps to an arc, as a cone's does; its rays outside the arc are answered too.
        if (i % 4 < 2) {
            world.physics().aim(fan, origins[i].origin, reach, filter.mask, filter.triggers);
        } else {
            world.physics().aim(fan, origins[i].origin, headingDirection(37.0f * float(i)), 50.0f, reach,
                                filter.mask, filter.triggers);
        }
        // Rays go all the way round in steps of 5 degrees, so a fan with an arc is also asked for
        // directions outside it.
        for (int k = 0; k < 72; ++k) {
            const float heading = 5.0f * static_cast<float>(k);
            // Tilts the ray a little, with y from -0.06 to 0.06, so the fan is not tested on level
            // rays alone. The direction is then no longer of unit length.
            const Vec3 direction = headingDirection(heading) + Vec3(0.0f, 0.02f * float(k % 7 - 3), 0.0f);
            SCOPED_TRACE("origin " + std::to_string(i) + ", heading " + std::to_string(heading));
            RaycastHit single;
            const bool met = world.physics().raycast(origins[i].origin, direction, single, reach, filter.mask,
                                                     filter.triggers);
            RaycastHit fanned;
            expectSameHit(world.physics().raycast(fan, direction, fanned), fanned, met, single);
            hits += met;
            bodyHits += met && single.rigidbody;
        }
    }
    EXPECT_GT(hits, 1500);
    EXPECT_GT(bodyHits, 50) << "the fans meet bodies as well as fixed solids";
}

// After each change to the world the answers follow it: a ray, and a fan aimed before the change, meet
// what testing every collider meets, and at least one ray meets something other than before.
TEST(Raycast, AnswersFollowTheWorldAsItChanges) {
    struct Change {
        const char* what;
        // Used for the queries both before and after the change, so a different answer comes from
        // the world and not from the question.
        RayFilter filter;
        std::function<void(PhysicsScene&, BoxCollider&, Rigidbody&)> make;
    };
    const RayFilter plain{kDefaultRaycastLayers, QueryTriggers::Collide};
    const Change changes[] = {
        {"a fixed collider moved", plain,
         [](PhysicsScene&, BoxCollider& wall, Rigidbody&) {
             wall.transform().setPosition(Vec3(0.5f, 0.5f, 2.5f));
         }},
        {"a fixed collider turned", plain,
         [](PhysicsScene&, BoxCollider& wall, Rigidbody&) {
             wall.transform().setEulerAngles(Vec3(0, 50, 0));
         }},
        {"a fixed collider resized", plain,
         [](PhysicsScene&, BoxCollider& wall, Rigidbody&) { wall.setSize(Vec3(0.5f, 2.0f, 0.3f)); }},
        {"a fixed collider disabled", plain,
         [](PhysicsScene&, BoxCollider& wall, Rigidbody&) { wall.setEnabled(false); }},
        {"a fixed collider's object switched off", plain,
         [](PhysicsScene&, BoxCollider& wall, Rigidbody&) { wall.object().setActive(false); }},
        {"a fixed collider destroyed", plain,
         [](PhysicsScene&, BoxCollider& wall, Rigidbody&) { wall.object().destroy(); }},
        {"a fixed collider added", plain,
         [](PhysicsScene& world, BoxCollider&, Rigidbody&) {
             // The new box's near face is at z = 1.5, in front of the wall's at 1.85, so it takes
             // over some rays that met the wall.
             world.box("New", Vec3(-1.5f, 0.5f, 2.0f), Vec3(1.0f));
         }},
        {"a body made kinematic and carried off", plain,
         [](PhysicsScene&, BoxCollider&, Rigidbody& ball) {
             ball.setKinematic(true);
             // Brings the ball from y = 1.5 down to the height of the eye, where the rays can meet
             // it.
             ball.transform().setPosition(Vec3(1.5f, 0.5f, 1.5f));
         }},
        {"a body made dynamic and falling", plain,
         [](PhysicsScene& world, BoxCollider&, Rigidbody& ball) {
             ball.setKinematic(false);
             ball.setUseGravity(true);
             // In 0.4 s of free fall the ball drops nearly 0.8 m, from above the rays to among
             // them.
             world.steps(20);
         }},
        {"a fixed collider's layer masked out",
         {LayerMask::of(kDefaultLayer), QueryTriggers::Collide},
         [](PhysicsScene&, BoxCollider& wall, Rigidbody&) { wall.object().setLayer(kObstacle); }},
        {"a fixed collider made a trigger that rays skip",
         {kDefaultRaycastLayers, QueryTriggers::Ignore},
         [](PhysicsScene&, BoxCollider& wall, Rigidbody&) { wall.setTrigger(true); }},
    };
    // Each change gets a world of its own, so none of them builds on the one before.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        PhysicsScene world;
        world.box("Floor", Vec3(0, -0.5f, 0), Vec3(12, 1, 12));
        BoxCollider& wall = world.box("Wall", Vec3(0, 0.5f, 2.0f), Vec3(3.0f, 2.0f, 0.3f));
        // Catches rays that get past the wall: with the wall gone, a level ray straight ahead goes
        // from 1.85 m to 4.35 m.
        world.box("Back", Vec3(0, 0.5f, 4.5f), Vec3(8.0f, 2.0f, 0.3f));
        Rigidbody& ball = world.ball("Ball", Vec3(1.0f, 1.5f, 1.0f));
        // Held still until a change lets it go, so the first answers do not depend on a falling
        // ball.
        ball.setKinematic(true);
        ball.setUseGravity(false);
        world.steps(1);
        const Vec3 eye(0.0f, 0.5f, 0.0f);
        constexpr float kReach = 8.0f;
        RayFan fan;
        // Aimed once and not again after the change, so the fan must not keep answering from what
        // it saw here.
        world.physics().aim(fan, eye, kReach, change.filter.mask, change.filter.triggers);
        auto answers = [&] {
            std::vector<std::pair<const Collider*, float>> found;
            // Covers 120 degrees in steps of 2. The remainder of a negative k is negative, so the
            // tilt runs from -0.2 to 0.2.
            for (int k = -30; k <= 30; ++k) {
                const Vec3 direction =
                    headingDirection(2.0f * static_cast<float>(k)) + Vec3(0, 0.1f * float(k % 3), 0);
                RaycastHit hit;
                const bool met = world.physics().raycast(eye, direction, hit, kReach, change.filter.mask,
                                                         change.filter.triggers);
                const auto exact = bruteForce(world.scene(), geometry::Ray{eye, glm::normalize(direction)},
                                              kReach, change.filter);
                expectExact(met, hit, exact);
                RaycastHit fanned;
                expectSameHit(world.physics().raycast(fan, direction, fanned), fanned, met, hit);
                // A miss is recorded as a null collider at distance -1, which no hit can equal, so
                // gaining or losing a hit counts as a difference.
                found.emplace_back(met ? hit.collider : nullptr, met ? hit.distance : -1.0f);
            }
            return found;
        };
        const auto before = answers();
        change.make(world, wall, ball);
        world.steps(1);
        // This second call checks every ray against the brute force again, now in the changed
        // world, before the two lists are compared.
        EXPECT_NE(answers(), before) << "the change is in the rays' way";
    }
}

}  // namespace
}  // namespace scurry
