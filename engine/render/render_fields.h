#pragma once

// How files write a primitive mesh ("Cube"), a material (its colour, [r, g, b, a]), a particle
// emitter's ranges ([min, max]) and its shape ("Tumbling").

#include <array>

#include "engine/assets/enum_codec.h"
#include "engine/assets/field_codec.h"
#include "engine/render/particle_emitter.h"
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

/// `[min, max]` with min at most max, or one number for both.
template <>
struct FieldCodec<FloatRange> {
    static bool read(const Json& value, FloatRange& out, const FieldContext& context, std::string& error);
    static std::string kind() { return "range"; }
    static std::string show(const FloatRange& range) {
        const float ends[2]{range.min, range.max};
        return showNumbers(ends, 2);
    }
};

inline constexpr std::array<EnumName<ParticleShape>, 2> kParticleShapes{
    {{"Facing", ParticleShape::Facing}, {"Tumbling", ParticleShape::Tumbling}}};
template <>
struct FieldCodec<ParticleShape> : EnumCodec<ParticleShape, kParticleShapes> {};

}  // namespace scurry
