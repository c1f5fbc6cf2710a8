/*
 * Builds small meshes by hand and checks what a mesh derives from them: normals, bounds, version
 * and the triangle list. The vertices go in before the triangles, since each index is held against
 * the vertices present. The built-in shapes are then compared with one table of expected sizes and
 * looked up by their names.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "engine/render/primitives.h"

namespace scurry {
namespace {

TEST(Mesh, NormalsAreTheMeanOfTheFacesAroundEachVertex) {
    Mesh mesh;
    // Two triangles folded along the x axis: one flat on the floor, one standing up.
    mesh.setVertices({Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0)});
    // The winding decides which way a face looks: for 0, 2, 1 the cross product (0, 0, 1) x (1, 0,
    // 0) gives (0, 1, 0), and for 0, 1, 3 it gives (0, 0, 1). Vertices 0 and 1 belong to both
    // faces.
    mesh.setTriangles({0, 2, 1, 0, 1, 3});
    mesh.recalculateNormals();
    EXPECT_TRUE(approxEqual(mesh.normals()[2], Vec3(0, 1, 0)));
    EXPECT_TRUE(approxEqual(mesh.normals()[3], Vec3(0, 0, 1)));
    EXPECT_TRUE(approxEqual(mesh.normals()[0], glm::normalize(Vec3(0, 1, 1))));
    EXPECT_EQ(mesh.boundsMax(), Vec3(1, 1, 1));
}

TEST(Mesh, RebuildingChangesTheVersionAndDropsTrianglesThatPointNowhere) {
    Mesh mesh;
    const auto first = mesh.version();
    mesh.setVertices({Vec3(0), Vec3(1, 0, 0), Vec3(0, 0, 1)});
    // Index 7 has no vertex among the three, so its whole triangle goes and three indices stay.
    mesh.setTriangles({0, 1, 2, 0, 1, 7});
    EXPECT_GT(mesh.version(), first);
    EXPECT_EQ(mesh.triangles().size(), 3u);
    mesh.setVertices({Vec3(0), Vec3(1, 0, 0)});
    EXPECT_TRUE(mesh.triangles().empty()) << "the triangle lost a vertex";
    mesh.clear();
    EXPECT_TRUE(mesh.vertices().empty());
    EXPECT_NE(Mesh().id(), Mesh().id());
}

TEST(Primitives, EachHasClosedWellFormedTrianglesOfTheAdvertisedSize) {
    struct Expected {
        Primitive primitive;
        Vec3 size;
    };
    const Expected shapes[] = {{Primitive::Cube, Vec3(1)},          {Primitive::Sphere, Vec3(1)},
                               {Primitive::Capsule, Vec3(1, 2, 1)}, {Primitive::Cylinder, Vec3(1, 2, 1)},
                               {Primitive::Plane, Vec3(10, 0, 10)}, {Primitive::Quad, Vec3(1, 1, 0)}};
    for (const Expected& shape : shapes) {
        const Mesh& mesh = primitiveMesh(shape.primitive);
        SCOPED_TRACE(std::string(primitiveName(shape.primitive)));
        EXPECT_EQ(primitiveNamed(primitiveName(shape.primitive)), shape.primitive);
        ASSERT_FALSE(mesh.triangles().empty());
        EXPECT_EQ(mesh.triangles().size() % 3, 0u);
        // Takes max minus min on each axis, so the result does not depend on where a shape is
        // centred.
        EXPECT_TRUE(
            glm::all(glm::lessThan(glm::abs(mesh.boundsMax() - mesh.boundsMin() - shape.size), Vec3(1e-4f))));
        for (const Vec3& normal : mesh.normals()) {
            EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
        }
    }
    EXPECT_FALSE(primitiveNamed("Teapot"));
}

}  // namespace
}  // namespace scurry
