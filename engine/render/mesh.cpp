/*
 * Holds triangle geometry on the CPU and keeps its normals, bounds and version in step with it.
 * Each edit of the contents ends in changed(), which tells the renderer to upload again. Vertices
 * should be set before triangles, because indices are checked against the vertices present at that
 * moment.
 */
#include "engine/render/mesh.h"

#include <atomic>

namespace scurry {

namespace {
std::uint64_t nextMeshId() {
    // Atomic, so meshes made on different threads still get different ids.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Mesh::Mesh() : id_(nextMeshId()) {}

Mesh::Mesh(std::vector<Vec3> vertices, std::vector<Vec3> normals, std::vector<std::uint32_t> triangles)
    : id_(nextMeshId()),
      vertices_(std::move(vertices)),
      normals_(std::move(normals)),
      triangles_(std::move(triangles)) {
    // Missing normals become zero and surplus ones are cut, giving one per vertex.
    normals_.resize(vertices_.size(), Vec3(0.0f));
    changed();
}

void Mesh::clear() {
    vertices_.clear();
    normals_.clear();
    triangles_.clear();
    changed();
}

void Mesh::reserve(std::size_t vertexCount, std::size_t indexCount) {
    vertices_.reserve(vertexCount);
    normals_.reserve(vertexCount);
    triangles_.reserve(indexCount);
}

void Mesh::setVertices(const Vec3* vertices, std::size_t count) {
    vertices_.assign(vertices, vertices + count);
    normals_.assign(count, Vec3(0.0f));
    // Triangles that pointed at vertices that are gone would read past the end.
    std::erase_if(triangles_, [count](std::uint32_t index) { return index >= count; });
    triangles_.resize(triangles_.size() / 3 * 3);
    changed();
}

void Mesh::setTriangles(const std::uint32_t* indices, std::size_t count) {
    triangles_.clear();
    // One or two leftover indices are ignored: 8 indices give at most two triangles.
    for (std::size_t i = 0; i + 2 < count; i += 3) {
        if (indices[i] < vertices_.size() && indices[i + 1] < vertices_.size() &&
            indices[i + 2] < vertices_.size()) {
            triangles_.insert(triangles_.end(), {indices[i], indices[i + 1], indices[i + 2]});
        }
    }
    changed();
}

void Mesh::recalculateNormals() {
    normals_.assign(vertices_.size(), Vec3(0.0f));
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const std::uint32_t a = triangles_[i];
        const std::uint32_t b = triangles_[i + 1];
        const std::uint32_t c = triangles_[i + 2];
        // Normalizing first gives each triangle equal weight whatever its area; otherwise large
        // ones would dominate.
        const Vec3 face =
            normalizedOrZero(glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]));
        normals_[a] += face;
        normals_[b] += face;
        normals_[c] += face;
    }
    for (Vec3& normal : normals_) {
        normal = normalizedOrZero(normal);
    }
    changed();
}

void Mesh::changed() {
    ++version_;
    if (vertices_.empty()) {
        boundsMin_ = boundsMax_ = Vec3(0.0f);
        return;
    }
    // Starts from a real vertex, so vertices at x = 5 and 7 give 5 to 7 and not 0 to 7.
    boundsMin_ = boundsMax_ = vertices_.front();
    for (const Vec3& v : vertices_) {
        boundsMin_ = glm::min(boundsMin_, v);
        boundsMax_ = glm::max(boundsMax_, v);
    }
}

}  // namespace scurry
