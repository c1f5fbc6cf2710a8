// The vision cone: who it sees, and the fan it draws on the floor.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh.h"
#include "tests/support/cat_scene.h"

namespace scurry::game {
namespace {

TEST(FieldOfView, SeesTargetsInsideTheConeThatNoObstacleHides) {
    struct Case {
        const char* what;
        Vec3 targetAt;
        float viewAngle;
        int blockerLayer;  // -1: nothing in between
        bool seen;
    };
    // At a view angle of 180 the half angle is 90 degrees. A target at x 3, z 0 lies at exactly 90
    // and is not seen, while z 0.06 brings it to about 88.9 degrees and it is, so the comparison
    // is strict. The last two cases differ in the blocker's layer alone, which shows that the
    // obstacle mask decides.
    const Case cases[] = {
        {"straight ahead", {0.0f, 0.3f, 3.0f}, 90.0f, -1, true},
        {"exactly at half the view angle", {3.0f, 0.3f, 0.0f}, 180.0f, -1, false},
        {"just inside half the view angle", {3.0f, 0.3f, 0.06f}, 180.0f, -1, true},
        {"outside the radius", {0.0f, 0.3f, 5.5f}, 90.0f, -1, false},
        {"behind an obstacle", {0.0f, 0.3f, 3.0f}, 90.0f, kObstacleLayer, false},
        {"behind something that is no obstacle", {0.0f, 0.3f, 3.0f}, 90.0f, 0, true},
    };
    for (const Case& c : cases) {
        CatScene room;
        CatControl& cat = room.makeCat(Vec3(0.0f, 0.75f, 0.0f));
        FieldOfView& cone = room.makeCone(&cat.object());
        cone.viewAngle = c.viewAngle;
        SceneObject& mouse = room.target(c.targetAt);
        if (c.blockerLayer >= 0) {
            room.wall(Vec3(0.0f, 0.3f, 1.5f), Vec3(1.0f, 1.0f, 0.2f), "wall", c.blockerLayer);
        }
        room.frames(1);
        // A search leaves the cat either following or searching, so starting from caught makes
        // both outcomes visible as a write.
        cat.currentBehaviour = CatControl::States::caught;
        // Called directly because one frame, 1/60 s, is too short for the timed search that comes
        // after 0.1 s.
        cone.FindVisibleTargets();
        EXPECT_EQ(cone.visibleTargets.size(), c.seen ? 1u : 0u) << c.what;
        if (c.seen && !cone.visibleTargets.empty()) {
            EXPECT_EQ(cone.visibleTargets[0].get(), &mouse) << c.what;
        }
        EXPECT_EQ(cat.currentBehaviour,
                  c.seen ? CatControl::States::following : CatControl::States::searching)
            << c.what << ": a search overwrites whatever state the cat had";
    }
}

TEST(FieldOfView, AConeWithoutACatStillFindsEveryTarget) {
    CatScene room;
    FieldOfView& cone = room.makeCone();
    room.target(Vec3(-1.0f, 0.3f, 3.0f), "Left");
    room.target(Vec3(1.0f, 0.3f, 3.0f), "Right");
    room.frames(1);
    cone.FindVisibleTargets();
    EXPECT_EQ(cone.visibleTargets.size(), 2u);
    // Either target may be first in the list, so the one destroyed is whichever was found first.
    // The next timed search has to build the list anew: an appended one would grow, and a kept one
    // would still hold two entries.
    cone.visibleTargets.front()->destroy();
    room.frames(7);  // a search every 0.1 s
    EXPECT_EQ(cone.visibleTargets.size(), 1u);
}

/// The fan's points in world space: every vertex but the apex.
std::vector<Vec3> fanPoints(const FieldOfView& cone) {
    std::vector<Vec3> points;
    const Mat4 toWorld = cone.transform().localToWorldMatrix();
    // Vertex 0 is the apex, so the points start at 1. The fourth component of 1 makes the matrix
    // apply the cone's position as well as its rotation and scale.
    for (std::size_t i = 1; i < cone.viewMesh->vertices().size(); ++i) {
        points.push_back(Vec3(toWorld * Vec4(cone.viewMesh->vertices()[i], 1.0f)));
    }
    return points;
}

TEST(FieldOfView, TheFanHasARayPerStepAndTwoMorePointsAtAWallsEnd) {
    // A wall across the right of the fan, 2 to 2.2 m ahead, whose far left corner (0.5, 2.2), at a
    // heading of 12.8 degrees, is the edge the cone sees.
    const Vec3 corner(0.5f, 0.3f, 2.2f);
    struct Case {
        const char* what;
        bool wall;
        int iterations;
        std::size_t points;
        int rays;
    };
    // A ray per degree over 90 degrees, with both ends counted, gives 91. Each bisection step
    // costs one more ray, so 4 steps make 95 and 8 make 99, while the edge adds two points however
    // many steps there are: 93. With no steps the edge is not refined and both counts stay at 91.
    const Case cases[] = {
        {"no obstacle", false, 4, 91, 91},
        {"a wall's end, 4 bisection steps", true, 4, 93, 95},
        {"a wall's end, 8 bisection steps", true, 8, 93, 99},
        {"a wall's end, no bisection", true, 0, 91, 91},
    };
    // Carries the miss of the 4-step case over to the 8-step case, so the 4-step row must come
    // first in the table.
    float cornerMiss4 = 0.0f;
    for (const Case& c : cases) {
        CatScene room;
        FieldOfView& cone = room.makeCone();
        cone.edgeResolveIterations = c.iterations;
        if (c.wall) {
            room.wall(Vec3(2.5f, 0.3f, 2.1f), Vec3(4.0f, 1.0f, 0.2f));
        }
        room.frames(1);
        ASSERT_NE(cone.viewMesh, nullptr);
        EXPECT_EQ(cone.viewMesh->name, "View Mesh");
        const Mesh& mesh = *cone.viewMesh;
        // The extra vertex is the apex. Neighbouring points share a triangle with it, so 91 points
        // give 92 vertices and 90 triangles, or 270 indices.
        EXPECT_EQ(mesh.vertices().size(), c.points + 1) << c.what;
        EXPECT_EQ(mesh.triangles().size(), (c.points - 1) * 3) << c.what;
        EXPECT_EQ(cone.raysLastDrawn(), c.rays) << c.what;
        EXPECT_EQ(mesh.vertices()[0], Vec3(0.0f));
        // The second triangle is 0, 2, 3: it starts at the apex again and shares point 2 with the
        // first triangle.
        EXPECT_EQ(mesh.triangles()[3], 0u);
        EXPECT_EQ(mesh.triangles()[4], 2u);
        EXPECT_EQ(mesh.triangles()[5], 3u);

        const std::vector<Vec3> points = fanPoints(cone);
        if (!c.wall) {
            for (const Vec3& point : points) {
                EXPECT_NEAR(glm::length(point - cone.transform().position()), 5.0f, 1e-3f) << "on the arc";
            }
        } else if (c.iterations > 0) {
            // The edge lies between the rays at 12 and 13 degrees; the inserted pair follows the first.
            const Vec3 nearSide = points[58];
            // The rays start at -45 degrees, so the one at 12 degrees is point 57. The inserted
            // pair takes 58 and 59, which moves the 13-degree ray to 60. Halving that one-degree
            // gap 4 times narrows it to 1/16 of a degree, and 8 times to 1/256, which is why the
            // second miss has to be smaller.
            const Vec3 farSide = points[59];
            EXPECT_NEAR(glm::length(nearSide - cone.transform().position()), 5.0f, 1e-3f) << "past the wall";
            EXPECT_NEAR(farSide.x, 0.5f, 1e-3f) << "on the wall's end";
            const float miss = glm::length(farSide - corner);
            EXPECT_LT(miss, 0.04f) << c.what;
            if (c.iterations == 4) {
                cornerMiss4 = miss;
            } else {
                EXPECT_LT(miss, cornerMiss4) << "closer with more steps";
            }
        }
    }
}

TEST(FieldOfView, TheOutlineIsABandInsideTheFanAlongItsFarEdgeAndBothSides) {
    for (const bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "a wall cutting the fan" : "no obstacle");
        CatScene room;
        FieldOfView& cone = room.makeCone();
        SceneObject& outline = room.scene().createObject("View Edge", &cone.transform());
        auto& filter = outline.addComponent<MeshFilter>();
        auto& renderer = outline.addComponent<MeshRenderer>();
        // Starts switched off, so that finding it on after the frame shows that the cone itself
        // did it.
        renderer.setEnabled(false);
        cone.viewEdgeFilter = &filter;
        cone.edgeWidth = 0.1f;
        if (wall) {
            room.wall(Vec3(2.5f, 0.3f, 2.1f), Vec3(4.0f, 1.0f, 0.2f));
        }
        room.frames(1);
        ASSERT_NE(cone.edgeMesh, nullptr);
        EXPECT_EQ(cone.edgeMesh->name, "View Edge");
        EXPECT_TRUE(renderer.enabled()) << "shown once it has a mesh";

        // Along the far edge: each point of the fan and one 0.1 m nearer the apex; then a quad a side.
        const std::vector<Vec3>& fan = cone.viewMesh->vertices();
        const std::vector<Vec3>& band = cone.edgeMesh->vertices();
        const std::size_t points = fan.size() - 1;
        // Two vertices per point plus four corners for each of the two sides: 91 points give 2 ×
        // 91 + 8 = 190. Each gap between neighbouring points is a quad of 6 indices and the sides
        // add 12, so the index count is 6 × 90 + 12 = 552.
        ASSERT_EQ(band.size(), 2 * points + 8);
        EXPECT_EQ(cone.edgeMesh->triangles().size(), 6 * (points - 1) + 12);
        for (std::size_t k = 0; k < points; ++k) {
            // Even entries are the fan's own points and odd ones their inner partners. Both meshes
            // are in the cone's local space, so they can be compared without a transform.
            EXPECT_EQ(band[2 * k], fan[k + 1]) << "point " << k;
            EXPECT_NEAR(glm::length(band[2 * k] - band[2 * k + 1]), 0.1f, 1e-4f) << "point " << k;
            // Together with the check above, this places the inner point on the line to the apex:
            // it is 0.1 m away and also 0.1 m nearer, for example at 4.9 m for a point on the arc
            // at 5 m.
            EXPECT_NEAR(glm::length(band[2 * k + 1]), glm::length(fan[k + 1]) - 0.1f, 1e-4f) << "point " << k;
        }
        // The sides run from the apex to the fan's ends, 0.1 m wide towards its middle (the fan is
        // 90 degrees wide about +z: its right side is shifted left, its left side right).
        for (std::size_t side = 0; side < 2; ++side) {
            // The side quads come after all the far-edge pairs, at 182 and 186 for 91 points.
            // Their corners run apex, end of the fan, shifted end, shifted apex, so quad[3] is
            // also the shift itself.
            const Vec3* quad = &band[2 * points + 4 * side];
            EXPECT_EQ(quad[0], Vec3(0.0f));
            EXPECT_EQ(quad[1], side == 0 ? fan[1] : fan.back());
            EXPECT_NEAR(glm::length(quad[3]), 0.1f, 1e-4f);
            EXPECT_EQ(quad[2], quad[1] + quad[3]);
            EXPECT_GT(quad[3].z, 0.0f) << "side " << side << " leans into the fan";
            // A negative product means opposite signs: an end of the fan at negative x must be
            // shifted towards positive x, and the other way round.
            EXPECT_LT(quad[3].x * quad[1].x, 0.0f) << "side " << side << " shifted towards the middle";
        }
    }
}

TEST(FieldOfView, RaysStayLevelWhenTheConeTiltsAndThePointsFollowItsWholeTransform) {
    CatScene room;
    FieldOfView& cone = room.makeCone();
    // Pitch, heading and scale are all changed together. The rays ignore the pitch, so the local
    // vertices have to undo the whole transform for the points to come out level again at the
    // cone's height of 0.3.
    cone.transform().setEulerAngles(Vec3(20.0f, 30.0f, 0.0f));
    cone.transform().setLocalScale(Vec3(2.0f));
    room.frames(1);
    for (const Vec3& point : fanPoints(cone)) {
        EXPECT_NEAR(point.y, 0.3f, 1e-3f) << "horizontal rays";
    }
    const std::vector<Vec3> points = fanPoints(cone);
    // Heading is measured from +z towards +x, hence x before z. It is taken from the world origin,
    // which works because the cone stands at x 0 and z 0. The scale of 2 does not alter an angle.
    const float first = std::atan2(points.front().x, points.front().z) * 180.0f / 3.14159265f;
    EXPECT_NEAR(first, 30.0f - 45.0f, 0.01f) << "the fan is centred on the heading";
}

}  // namespace
}  // namespace scurry::game
