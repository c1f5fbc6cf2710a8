#pragma once

#include <optional>
#include <string_view>

#include "engine/render/mesh.h"

namespace scurry {

/// The built-in shapes, sized as level authors expect: a unit cube, a sphere of diameter 1, a capsule
/// and a cylinder 2 high and 1 across (standing on y), a 10 x 10 plane facing up and a unit quad
/// facing -z, all centred on the origin.
enum class Primitive { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

/// The shared mesh of a primitive, made on first use.
const Mesh& primitiveMesh(Primitive primitive);
/// "Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad".
std::optional<Primitive> primitiveNamed(std::string_view name);
std::string_view primitiveName(Primitive primitive);

}  // namespace scurry
