/*
 * Builds the vertices, normals and triangles of the six built-in shapes and ties each `Primitive`
 * to its mesh and its name. A shape function fills a `Builder` and ends with `build`, while the
 * round shapes only list their rings from the bottom up and leave the surface to `lathe`. The
 * enum's value is the index into both the mesh array and `kNames`, so the enum and the two arrays
 * must keep one order.
 */
#include "engine/render/primitives.h"

#include <array>
#include <numbers>

namespace scurry {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr std::array<std::string_view, 6> kNames{"Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"};

/// Collects vertices and triangles; quads are two triangles.
struct Builder {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<std::uint32_t> triangles;

    std::uint32_t add(Vec3 position, Vec3 normal) {
        vertices.push_back(position);
        normals.push_back(normal);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    // The corners must go round the face in order, since both triangles share the diagonal from
    // `a` to `c`. Every shape here passes them so that cross(b - a, c - a) points along the
    // outward normal; reversing them would turn the face over.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangles.insert(triangles.end(), {a, b, c, a, c, d});
    }
    Mesh build(std::string_view name) {
        // The arrays are moved out, so a builder is empty afterwards and makes one mesh.
        Mesh mesh(std::move(vertices), std::move(normals), std::move(triangles));
        mesh.name = name;
        return mesh;
    }
};

Mesh cube() {
    Builder b;
    const std::array<Vec3, 6> normals{Vec3(1, 0, 0),  Vec3(-1, 0, 0), Vec3(0, 1, 0),
                                      Vec3(0, -1, 0), Vec3(0, 0, 1),  Vec3(0, 0, -1)};
    for (const Vec3& n : normals) {
        // Two axes across the face, so its corners go round in order.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        // With v = n x u, u x v gives n back, which makes all six faces wind outwards.
        const Vec3 v = glm::cross(n, u);
        const Vec3 c = n * 0.5f;
        // C++ leaves the order of these `add` calls open, but each returns its own index, so the
        // winding holds whichever vertex is stored first.
        b.quad(b.add(c - u * 0.5f - v * 0.5f, n), b.add(c + u * 0.5f - v * 0.5f, n),
               b.add(c + u * 0.5f + v * 0.5f, n), b.add(c - u * 0.5f + v * 0.5f, n));
    }
    return b.build("Cube");
}

/// A surface of revolution about y: rings of (radius, height, normal in the xy plane) from the bottom up.
struct Ring {
    float radius;
    float y;
    Vec2 normal;
};
Mesh lathe(std::string_view name, const std::vector<Ring>& rings, int segments) {
    Builder b;
    for (const Ring& ring : rings) {
        // The last column repeats the first at a full turn, closing the surface with vertices of
        // its own: 24 segments take 25 vertices a ring.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 around(std::sin(a), 0.0f, std::cos(a));
            b.add(Vec3(around.x * ring.radius, ring.y, around.z * ring.radius),
                  normalizedOrZero(around * ring.normal.x + Vec3(0, ring.normal.y, 0)));
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // With a stride of 25, ring 1 and segment 0 give the quad 25, 26, 51, 50. Where a
            // ring's radius is zero, one triangle of each quad has no area.
            const std::uint32_t i = r * stride + s;
            b.quad(i, i + 1, i + 1 + stride, i + stride);
        }
    }
    return b.build(name);
}

Mesh sphere() {
    std::vector<Ring> rings;
    constexpr int kRings = 16;
    for (int i = 0; i <= kRings; ++i) {
        const float angle = -kPi * 0.5f + kPi * static_cast<float>(i) / kRings;
        rings.push_back(
            {0.5f * std::cos(angle), 0.5f * std::sin(angle), Vec2(std::cos(angle), std::sin(angle))});
    }
    return lathe("Sphere", rings, 24);
}

Mesh capsule() {
    std::vector<Ring> rings;
    constexpr int kSteps = 8;
    // Counts down so that the rings rise: i = 8 is the bottom tip at y = -1, i = 0 the rim at y =
    // -0.5. The next loop starts with the rim at y = 0.5, and the band between the two rims
    // becomes the straight side.
    for (int i = kSteps; i >= 0; --i) {
        const float angle = kPi * 0.5f * static_cast<float>(i) / kSteps;
        rings.push_back({0.5f * std::cos(angle), -0.5f - 0.5f * std::sin(angle),
                         Vec2(std::cos(angle), -std::sin(angle))});
    }
    for (int i = 0; i <= kSteps; ++i) {
        const float angle = kPi * 0.5f * static_cast<float>(i) / kSteps;
        rings.push_back(
            {0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle), Vec2(std::cos(angle), std::sin(angle))});
    }
    return lathe("Capsule", rings, 24);
}

Mesh cylinder() {
    // The caps are rings of their own with up and down normals, so their edges stay sharp.
    const std::vector<Ring> rings{{0.0f, -1.0f, Vec2(0, -1)}, {0.5f, -1.0f, Vec2(0, -1)},
                                  {0.5f, -1.0f, Vec2(1, 0)},  {0.5f, 1.0f, Vec2(1, 0)},
                                  {0.5f, 1.0f, Vec2(0, 1)},   {0.0f, 1.0f, Vec2(0, 1)}};
    return lathe("Cylinder", rings, 24);
}

Mesh plane() {
    Builder b;
    constexpr int kCells = 10;
    for (int z = 0; z <= kCells; ++z) {
        for (int x = 0; x <= kCells; ++x) {
            b.add(Vec3(static_cast<float>(x) - 5.0f, 0.0f, static_cast<float>(z) - 5.0f), Vec3(0, 1, 0));
        }
    }
    for (std::uint32_t z = 0; z < kCells; ++z) {
        for (std::uint32_t x = 0; x < kCells; ++x) {
            // A row holds 11 vertices for its 10 cells, hence the `kCells + 1`.
            const std::uint32_t i = z * (kCells + 1) + x;
            b.quad(i, i + kCells + 1, i + kCells + 2, i + 1);
        }
    }
    return b.build("Plane");
}

Mesh quad() {
    Builder b;
    const Vec3 n(0, 0, -1);
    b.quad(b.add(Vec3(-0.5f, -0.5f, 0), n), b.add(Vec3(-0.5f, 0.5f, 0), n), b.add(Vec3(0.5f, 0.5f, 0), n),
           b.add(Vec3(0.5f, -0.5f, 0), n));
    return b.build("Quad");
}

}  // namespace

const Mesh& primitiveMesh(Primitive primitive) {
    // The first call builds all six, once even if threads race to it. They then stay at fixed
    // addresses, which the frame builder relies on when it compares meshes by pointer.
    static const std::array<Mesh, 6> meshes{cube(), sphere(), capsule(), cylinder(), plane(), quad()};
    return meshes[static_cast<std::size_t>(primitive)];
}

std::optional<Primitive> primitiveNamed(std::string_view name) {
    // The match is exact, capitals included: "cube" finds nothing.
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<Primitive>(i);
        }
    }
    return std::nullopt;
}

std::string_view primitiveName(Primitive primitive) {
    return kNames[static_cast<std::size_t>(primitive)];
}

}  // namespace scurry
