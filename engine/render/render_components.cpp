#include "engine/render/render_components.h"

#include "engine/assets/component_registry.h"
#include "engine/render/render_fields.h"

namespace scurry {

void MeshFilter::setPrimitive(Primitive primitive) {
    primitive_ = primitive;
    own_.reset();
}

Mesh& MeshFilter::ownMesh(std::string name) {
    if (!own_) {
        own_ = std::make_unique<Mesh>();
        own_->name = std::move(name);
    }
    return *own_;
}

void LineRenderer::setPositionCount(int count) {
    positions_.resize(static_cast<std::size_t>(std::max(count, 0)), Vec3(0.0f));
}

void LineRenderer::setPosition(int index, Vec3 position) {
    if (index >= 0 && index < positionCount()) {
        positions_[static_cast<std::size_t>(index)] = position;
    }
}

const Mesh& LineRenderer::band(Vec3 eye) {
    bandVertices_.clear();
    bandTriangles_.clear();
    const float half = width_ * 0.5f;
    for (std::size_t i = 0; i + 1 < positions_.size(); ++i) {
        const Vec3 a = positions_[i];
        const Vec3 b = positions_[i + 1];
        // Across the segment and across the line of sight, so the band is seen flat on.
        const Vec3 side = normalizedOrZero(glm::cross(b - a, eye - (a + b) * 0.5f)) * half;
        const auto first = static_cast<std::uint32_t>(bandVertices_.size());
        bandVertices_.insert(bandVertices_.end(), {a - side, a + side, b + side, b - side});
        bandTriangles_.insert(bandTriangles_.end(),
                              {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    band_.setVertices(bandVertices_);
    band_.setTriangles(bandTriangles_);
    band_.recalculateNormals();
    return band_;
}

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<MeshFilter>("MeshFilter", "Drawing")
        .field("mesh", &MeshFilter::primitive_,
               "the shape its object's `MeshRenderer` draws, one unit across");
    registry.add<MeshRenderer>("MeshRenderer", "Drawing")
        .field("color", &MeshRenderer::material_, "its own material's colour; alpha below 1 blends")
        .field("castShadows", &MeshRenderer::castShadows_, "throws a shadow from the scene's light");
    registry.add<LineRenderer>("LineRenderer", "Drawing")
        .field("positions", &LineRenderer::positions_, "the line's points in world space")
        .field("width", &LineRenderer::width_, "m, a band turned to face the camera")
        .field("color", &LineRenderer::color_, "its colour; alpha below 1 blends");
    registry.add<Camera>("Camera", "Cameras")
        .field("fieldOfView", &Camera::fieldOfView, "vertical, degrees")
        .field("near", &Camera::nearPlane, "nearest distance drawn, m")
        .field("far", &Camera::farPlane, "farthest distance drawn, m")
        .field("background", &Camera::background, "what is drawn behind everything");
    registry.add<DirectionalLight>("DirectionalLight", "Drawing")
        .field("color", &DirectionalLight::color,
               "[r, g, b]; its object's forward axis is the way the light goes")
        .field("intensity", &DirectionalLight::intensity, "a scale of the colour")
        .field("ambient", &DirectionalLight::ambient, "light that reaches every surface, [r, g, b]")
        .field("shadowStrength", &DirectionalLight::shadowStrength, "0 no shadows to 1 black shadows");
}

}  // namespace scurry

namespace scurry {

bool FieldCodec<Primitive>::read(const Json& value, Primitive& out, const FieldContext& /*context*/,
                                 std::string& error) {
    const auto named = value.is_string() ? primitiveNamed(value.get<std::string>()) : std::nullopt;
    if (!named) {
        error = "expected one of \"Cube\", \"Sphere\", \"Capsule\", \"Cylinder\", \"Plane\", \"Quad\", got " +
                describeJson(value);
        return false;
    }
    out = *named;
    return true;
}

bool FieldCodec<Material>::read(const Json& value, Material& out, const FieldContext& /*context*/,
                                std::string& error) {
    Vec4 color;
    if (value.is_array() && value.size() == 3) {
        color.a = 1.0f;
        if (!readNumbers(value, &color[0], 3, error)) {
            return false;
        }
    } else if (!readNumbers(value, &color[0], 4, error)) {
        error = "expected a colour [r, g, b] or [r, g, b, a], got " + describeJson(value);
        return false;
    }
    out.color = color;
    return true;
}

}  // namespace scurry
