#pragma once

// How files write a primitive mesh ("Cube") and a material (its colour, [r, g, b, a]).

#include "engine/assets/field_codec.h"
#include "engine/render/primitives.h"
#include "engine/render/render_components.h"

namespace scurry {

template <>
struct FieldCodec<Primitive> {
    static bool read(const Json& value, Primitive& out, const FieldContext& context, std::string& error);
    static std::string kind() { return "`Cube`, `Sphere`, `Capsule`, `Cylinder`, `Plane` or `Quad`"; }
    static std::string show(Primitive primitive) { return "`" + std::string(primitiveName(primitive)) + "`"; }
};

template <>
struct FieldCodec<Material> {
    static bool read(const Json& value, Material& out, const FieldContext& context, std::string& error);
    static std::string kind() { return "[r, g, b] or [r, g, b, a]"; }
    static std::string show(const Material& material) { return FieldCodec<Vec4>::show(material.color); }
};

}  // namespace scurry
