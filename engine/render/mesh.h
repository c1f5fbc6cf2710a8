#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace scurry {

/// Triangles with a normal at each vertex, in the space of the object that draws them. Meshes built at
/// run time (the vision cone) change every frame: each change bumps `version`, and the renderer
/// uploads the mesh again only then.
class Mesh {
public:
    Mesh();
    Mesh(std::vector<Vec3> vertices, std::vector<Vec3> normals, std::vector<std::uint32_t> triangles);

    /// Unique for the life of the process, so the renderer never mistakes one mesh for another.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }
    std::string name;

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    /// Three vertex indices per triangle.
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }

    /// Empties the mesh, keeping its storage: rebuilding every frame allocates nothing once it has grown.
    void clear();
    /// Room for this many vertices and triangle indices, so that a mesh rebuilt every frame up to that
    /// size never allocates again.
    void reserve(std::size_t vertexCount, std::size_t indexCount);
    /// Copies the vertices; normals are zero until set or recalculated.
    void setVertices(const Vec3* vertices, std::size_t count);
    void setVertices(const std::vector<Vec3>& vertices) { setVertices(vertices.data(), vertices.size()); }
    /// Indices that point past the vertices are dropped with their triangle.
    void setTriangles(const std::uint32_t* indices, std::size_t count);
    void setTriangles(const std::vector<std::uint32_t>& indices) {
        setTriangles(indices.data(), indices.size());
    }
    /// Each vertex's normal is the mean of the normals of the triangles that share it.
    void recalculateNormals();

    /// The box around the vertices (both corners zero for an empty mesh).
    Vec3 boundsMin() const { return boundsMin_; }
    Vec3 boundsMax() const { return boundsMax_; }

private:
    void changed();

    std::uint64_t id_;
    std::uint64_t version_ = 1;
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<std::uint32_t> triangles_;
    Vec3 boundsMin_{0.0f};
    Vec3 boundsMax_{0.0f};
};

}  // namespace scurry
