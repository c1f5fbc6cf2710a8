/*
 * Pins down the geometry of Transform: which way angles turn, how local values combine with those
 * of the parents, and which values survive a change of parent. The first group of tests compares
 * results with values worked out by hand. The caching test instead compares a long-lived hierarchy
 * with fresh copies built from the same local values, so that a world value kept too long shows
 * up. Results are mostly compared within a tolerance, since rotations bring rounding.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/core/engine.h"
#include "tests/support/vector_near.h"

namespace scurry {
namespace {

using test_support::near;

struct HeadingCase {
    float yaw;
    Vec3 forward;
    Vec3 right;
};

// A positive yaw turns forward from +z towards +x, and right from +x towards -z, while up stays
// put. Angles are in degrees, and -90 must give the same directions as 270.
TEST(TransformConventions, YawTurnsForwardAndRightTheWayTheWorldIsLaidOut) {
    const HeadingCase cases[] = {
        {0.0f, {0, 0, 1}, {1, 0, 0}},    {90.0f, {1, 0, 0}, {0, 0, -1}},  {180.0f, {0, 0, -1}, {-1, 0, 0}},
        {270.0f, {-1, 0, 0}, {0, 0, 1}}, {-90.0f, {-1, 0, 0}, {0, 0, 1}},
    };
    Engine engine;
    Scene& scene = engine.createEmptyScene("test");
    Transform& t = scene.createObject("mouse").transform();
    // One transform serves all cases. Each sets absolute angles, so nothing carries over from the
    // case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yaw);
        t.setEulerAngles({0, c.yaw, 0});
        EXPECT_TRUE(near(t.forward(), c.forward));
        EXPECT_TRUE(near(t.right(), c.right));
        EXPECT_TRUE(near(t.up(), {0, 1, 0}));
        // The free function has to agree with the transform, as code may use either to turn a yaw
        // into a direction.
        EXPECT_TRUE(near(headingDirection(c.yaw), c.forward));
    }
}

// Read back, x lies within -90 to 90 and y and z are brought into 0 to 360: -45 becomes 315, -60
// becomes 300 and 370 becomes 10.
TEST(TransformConventions, EulerAnglesComposeRollPitchYawAndReadBackInRange) {
    struct Case {
        Vec3 given;
        Vec3 readBack;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {-30, 315, 300}},
        {{10, 370, 0}, {10, 10, 0}},
        {{0, 0, 359}, {0, 0, 359}},
        {{120, 0, 0}, {60, 180, 180}},  // past the pole: the same rotation, x folded into range
        {{90, 40, 0}, {90, 40, 0}},     // straight down: yaw carries the turn
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.given.x << "," << c.given.y << "," << c.given.z);
        Quat q = fromEuler(c.given);
        Vec3 back = toEuler(q);
        // Angles are in degrees and come back through a quaternion, so they get a wider tolerance
        // than the turned vectors below.
        EXPECT_TRUE(near(back, c.readBack, 1e-2f));
        // Whatever the numbers, they must describe the same rotation.
        EXPECT_TRUE(near(fromEuler(back) * Vec3(0.3f, 0.5f, 0.8f), q * Vec3(0.3f, 0.5f, 0.8f), 1e-4f));
    }
    // A positive pitch tips the nose down, whatever the yaw.
    EXPECT_TRUE(near(fromEuler({90, 90, 0}) * Vec3(0, 0, 1), {0, -1, 0}));
    // Roll is applied before yaw: the right axis of a rolled, yawed object stays off the ground.
    EXPECT_TRUE(near(fromEuler({0, 90, 90}) * Vec3(1, 0, 0), {0, 1, 0}));
}

// A local point is scaled, then turned, then moved: (0, 0, 1) becomes (0, 0, 2), the yaw of 90
// makes it (2, 0, 0), and the position brings it to (12, 0, 0). The inverse undoes these in the
// opposite order.
TEST(TransformConventions, LocalSpaceConversionIncludesParentScaleRotationAndPosition) {
    Engine engine;
    Scene& scene = engine.createEmptyScene("test");
    Transform& room = scene.createObject("room").transform();
    room.setPosition({10, 0, 0});
    room.setEulerAngles({0, 90, 0});
    room.setLocalScale({2, 2, 2});
    Transform& chair = scene.createObject("chair", &room).transform();
    chair.setLocalPosition({0, 0, 1});

    const struct {
        Vec3 local;
        Vec3 world;
    } points[] = {
        {{0, 0, 0}, {10, 0, 0}},
        {{0, 0, 1}, {12, 0, 0}},
        {{1, 0, 0}, {10, 0, -2}},
        {{0, 1, 0}, {10, 2, 0}},
    };
    for (const auto& p : points) {
        EXPECT_TRUE(near(room.transformPoint(p.local), p.world));
        EXPECT_TRUE(near(room.inverseTransformPoint(p.world), p.local));
    }
    EXPECT_TRUE(near(chair.position(), {12, 0, 0}));
    EXPECT_TRUE(near(chair.lossyScale(), {2, 2, 2}));
    // A direction is turned only. With the scale it would have length 2, and with the position it
    // would be shifted by 10.
    EXPECT_TRUE(near(room.transformDirection({0, 0, 1}), {1, 0, 0}));

    // Setting a world position stores the matching local one: (10, 4, 0) less the room's position
    // is (0, 4, 0), the yaw leaves y alone, and the scale of 2 halves it to 2.
    chair.setPosition({10, 4, 0});
    EXPECT_TRUE(near(chair.localPosition(), {0, 2, 0}));
}

TEST(TransformConventions, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    Engine engine;
    Scene& scene = engine.createEmptyScene("test");
    Transform& shelf = scene.createObject("shelf").transform();
    shelf.setPosition({1, 2, 3});
    shelf.setEulerAngles({0, 45, 0});
    shelf.setLocalScale({2, 1, 1});
    Transform& cup = scene.createObject("cup").transform();
    cup.setPosition({4, 5, 6});
    cup.setEulerAngles({10, 20, 30});

    // By default the local values are recomputed so that the cup stays where it is in the world,
    // although the shelf is moved, turned and scaled.
    ASSERT_TRUE(cup.setParent(&shelf));
    EXPECT_TRUE(near(cup.position(), {4, 5, 6}));
    EXPECT_TRUE(near(cup.eulerAngles(), {10, 20, 30}, 1e-3f));
    EXPECT_EQ(shelf.child(0), &cup);

    // With false the local values are kept as they are. No pose is checked here, just that the
    // shelf has lost its child.
    cup.setParent(nullptr, false);
    EXPECT_EQ(shelf.childCount(), 0);
    EXPECT_FALSE(shelf.setParent(&shelf)) << "an object cannot be its own parent";
    // Puts the cup back under the shelf, so that the next call would close a loop. Code that walks
    // up the parents, such as a world position, would not end on one.
    cup.setParent(&shelf);
    EXPECT_FALSE(shelf.setParent(&cup)) << "no cycles";
}

TEST(TransformConventions, RotateTurnsAboutOwnAxesAndLookAtFacesTheTarget) {
    Engine engine;
    Scene& scene = engine.createEmptyScene("test");
    Transform& cat = scene.createObject("cat").transform();
    cat.setEulerAngles({0, 90, 0});
    // The object is upright, so its own up axis and the world's are the same, and 90 + 90 gives a
    // yaw of 180. The rolled case below tells the two axes apart.
    cat.rotate(Vec3(0, 1, 0), 90.0f);  // own up axis
    EXPECT_TRUE(near(cat.forward(), {0, 0, -1}));
    cat.setEulerAngles({0, 0, 90});
    // A roll of 90 takes the own up axis to -x. Turning 90 about that axis swings forward from +z
    // up to +y; about the world's up axis it would have ended at +x.
    cat.rotate(Vec3(0, 1, 0), 90.0f, Space::Self);
    // The own up axis of a rolled object is not the world's: forward leaves the ground plane.
    EXPECT_TRUE(near(cat.forward(), {0, 1, 0}, 1e-4f));

    cat.setRotation(Quat(1, 0, 0, 0));
    cat.setPosition({1, 0, 1});
    // The target is a point in the world and not a direction: from (1, 0, 1) to (1, 0, 5) is +z,
    // and to (5, 0, 1) is +x.
    cat.lookAt({1, 0, 5});
    EXPECT_TRUE(near(cat.eulerAngles(), {0, 0, 0}, 1e-3f));
    cat.lookAt({5, 0, 1});
    EXPECT_TRUE(near(cat.forward(), {1, 0, 0}));
    EXPECT_TRUE(near(cat.up(), {0, 1, 0}));
    Quat before = cat.rotation();
    // The direction to the target has zero length here and cannot be normalised. The exact
    // comparison demands that the rotation is left alone, not recomputed to something close.
    cat.lookAt({1, 0, 1});
    EXPECT_EQ(cat.rotation(), before) << "looking at its own position changes nothing";
}

/// A copy of `leaf`'s chain of ancestors, with the same local values, in `scene`: its world values are
/// worked out afresh.
Transform& freshCopyOfChain(Scene& scene, const Transform& leaf) {
    // The ancestors are copied first, root downwards, because createObject needs the parent's
    // copy. A transform without a parent ends the recursion.
    Transform* parent = leaf.parent() ? &freshCopyOfChain(scene, *leaf.parent()) : nullptr;
    Transform& copy = scene.createObject("copy", parent).transform();
    copy.setLocalPosition(leaf.localPosition());
    copy.setLocalRotation(leaf.localRotation());
    copy.setLocalScale(leaf.localScale());
    return copy;
}

/// Reads every world value, so that whatever is kept is kept from here on.
void readWorld(const Transform& t) {
    (void)t.position();
    (void)t.rotation();
    (void)t.lossyScale();
    (void)t.localToWorldMatrix();
    (void)t.worldToLocalMatrix();
    (void)t.worldPoseVersion();
}

TEST(TransformCaching, KeptWorldValuesFollowEveryChangeUpTheChain) {
    Engine engine;
    // Creating an empty scene ends the engine's current one, so the copies get an engine of their
    // own. With a shared engine the first copy would destroy the hierarchy under test.
    Engine scratchEngine;
    Scene& scene = engine.createEmptyScene("test");
    Transform& room = scene.createObject("room").transform();
    Transform& other = scene.createObject("other room").transform();
    Transform& shelf = scene.createObject("shelf", &room).transform();
    Transform& cup = scene.createObject("cup", &shelf).transform();
    room.setPosition({10, 0, 0});
    shelf.setLocalPosition({0, 1, 2});
    cup.setLocalPosition({0.5f, 0.2f, 0});
    other.setPosition({-3, 0, 4});
    other.setEulerAngles({0, 30, 0});

    // The changes run in this order on one hierarchy, each starting from what the last one left.
    // "The other room moves" affects the cup only because the shelf was moved there one step
    // earlier.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"the room moves",
         [&] {
             room.setPosition({12, 0, -1});
         }},
        {"the room turns", [&] { room.rotate(Vec3(0, 1, 0), 40.0f); }},
        {"the room grows",
         [&] {
             room.setLocalScale({2, 2, 2});
         }},
        {"the shelf turns",
         [&] {
             shelf.setLocalEulerAngles({0, 0, 15});
         }},
        {"the cup is put down in the world",
         [&] {
             cup.setPosition({11, 1, 1});
         }},
        {"the shelf goes to the other room as it is", [&] { shelf.setParent(&other, false); }},
        {"the other room moves",
         [&] {
             other.setLocalPosition({-4, 1, 4});
         }},
        {"the shelf goes back, staying where it is", [&] { shelf.setParent(&room); }},
        {"the cup leaves the shelf", [&] { cup.setParent(nullptr); }},
        {"the cup goes onto the shelf again", [&] { cup.setParent(&shelf); }},
        {"the room turns once more",
         [&] {
             room.setRotation(fromEuler({10, 0, 5}));
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // Reading everything first gives the transforms a chance to keep their values. Without it
        // they would be worked out for the first time after the change, and a missed invalidation
        // would go unnoticed.
        for (const Transform* t : {&room, &other, &shelf, &cup}) {
            readWorld(*t);
        }
        // The cup is at the end of the chain, so its version has to rise for a change to any of
        // its ancestors. It also has to rise on a change of parent that leaves it in place.
        const std::uint64_t cupVersion = cup.worldPoseVersion();
        c.change();
        EXPECT_GT(cup.worldPoseVersion(), cupVersion);

        // The copies differ from the originals by rounding only (their rotations are normalised once
        // more); a value kept from before the change would be off by the whole change.
        Scene& scratch = scratchEngine.createEmptyScene("scratch");
        for (const Transform* t : {&shelf, &cup}) {
            const Transform& fresh = freshCopyOfChain(scratch, *t);
            EXPECT_TRUE(near(t->position(), fresh.position()));
            // Turning a vector compares the rotations by their effect; a quaternion and its
            // negative are the same rotation but differ in every number.
            EXPECT_TRUE(near(t->rotation() * Vec3(1, 2, 3), fresh.rotation() * Vec3(1, 2, 3)));
            EXPECT_TRUE(near(t->lossyScale(), fresh.lossyScale()));
            const Mat4 toWorld = t->localToWorldMatrix();
            const Mat4 toLocal = t->worldToLocalMatrix();
            for (int column = 0; column < 4; ++column) {
                EXPECT_TRUE(near(Vec3(toWorld[column]), Vec3(fresh.localToWorldMatrix()[column])));
                EXPECT_TRUE(near(Vec3(toLocal[column]), Vec3(fresh.worldToLocalMatrix()[column])));
            }
            EXPECT_TRUE(near(t->transformPoint({1, 2, 3}), fresh.transformPoint({1, 2, 3})));
            EXPECT_TRUE(near(t->inverseTransformPoint({1, 2, 3}), fresh.inverseTransformPoint({1, 2, 3})));
        }
    }
}

TEST(MathHelpers, ApproximateEqualityAndNormalisingTinyVectors) {
    // The limit for "zero" lies between 0.000009 and 0.00002.
    EXPECT_TRUE(aboutZero(Vec3(0.000009f, 0, 0)));
    EXPECT_FALSE(aboutZero(Vec3(0.00002f, 0, 0)));
    EXPECT_TRUE(approxEqual(Vec2(1, 1), Vec2(1.000001f, 1)));
    // A vector this short yields exactly zero instead of a direction made mostly of rounding. Ten
    // times longer, it is normalised as usual.
    EXPECT_EQ(normalizedOrZero(Vec3(0.00001f, 0, 0)), Vec3(0.0f));
    EXPECT_TRUE(near(normalizedOrZero(Vec3(0.0001f, 0, 0)), {1, 0, 0}));
    // Adding 360 to -1e-7 rounds to 360 in a float, as neighbouring floats there are about 0.00003
    // apart. The result has to be 0, since 360 itself is outside the range.
    EXPECT_FLOAT_EQ(wrapDegrees360(-1e-7f), 0.0f);
    EXPECT_FLOAT_EQ(wrapDegrees360(-90.0f), 270.0f);
}

}  // namespace
}  // namespace scurry
