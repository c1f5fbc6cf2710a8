#pragma once

// What a scene draws: meshes with a material each, line strips, the camera and the light.

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"

namespace scurry {

class Scene;

class ComponentRegistry;
void registerRenderComponents(ComponentRegistry& registry);

/// Holds the mesh its object draws: a primitive's, or one of its own built at run time.
class MeshFilter : public Component {
public:
    const Mesh& mesh() const { return own_ ? *own_ : primitiveMesh(primitive_); }
    Primitive primitive() const { return primitive_; }
    void setPrimitive(Primitive primitive);
    /// From now on the filter draws a mesh of its own, made empty and named `name` on first call.
    Mesh& ownMesh(std::string name = "Mesh");

private:
    friend void registerRenderComponents(ComponentRegistry& registry);
    Primitive primitive_ = Primitive::Cube;
    std::unique_ptr<Mesh> own_;
};

/// This renderer's own copy of a material: changing it changes only this object.
struct Material {
    /// Alpha below 1 blends the object over what is behind it, after everything opaque.
    Vec4 color{1.0f};
};

/// Draws the object's MeshFilter mesh with its material, lit and shadowed.
class MeshRenderer : public Component {
public:
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    bool castShadows() const { return castShadows_; }
    void setCastShadows(bool cast) { castShadows_ = cast; }
    /// Scales the material's alpha where it is drawn, leaving the material as it is: 1 draws it as
    /// the material says; below 1 blends it (see-through walls). An opaque material faded still
    /// throws its shadow.
    float fade() const { return fade_; }
    void setFade(float fade) { fade_ = std::clamp(fade, 0.0f, 1.0f); }
    /// A flat colour drawn where this renderer is hidden behind something opaque, over what hides
    /// it; alpha 0 draws none. Only for opaque renderers.
    Vec4 outline() const { return outline_; }
    void setOutline(Vec4 color) { outline_ = color; }

private:
    friend void registerRenderComponents(ComponentRegistry& registry);
    Material material_;
    bool castShadows_ = true;
    float fade_ = 1.0f;
    Vec4 outline_{0.0f};
};

/// A strip of world-space points drawn as a flat band of `width` that faces the camera, unlit.
class LineRenderer : public Component {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// New points start at the origin.
    void setPositionCount(int count);
    void setPosition(int index, Vec3 position);
    void setPositions(const std::vector<Vec3>& positions) { positions_ = positions; }
    const std::vector<Vec3>& positions() const { return positions_; }
    float width() const { return width_; }
    void setWidth(float width) { width_ = width; }
    Vec4 color() const { return color_; }

    /// The band for a camera at `eye`, rebuilt in place.
    const Mesh& band(Vec3 eye);

private:
    friend void registerRenderComponents(ComponentRegistry& registry);
    std::vector<Vec3> positions_;
    float width_ = 0.05f;
    Vec4 color_{1.0f};
    Mesh band_;
    std::vector<Vec3> bandVertices_;
    std::vector<std::uint32_t> bandTriangles_;
};

/// The view the scene is drawn from: the first enabled camera on an active object. Looks along its
/// object's forward axis.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;
    float nearPlane = 0.1f;
    float farPlane = 200.0f;
    Vec4 background{0.53f, 0.75f, 0.92f, 1.0f};
};

/// The camera the scene is drawn from: the first enabled Camera on an active object, or nullptr.
Camera* viewCamera(Scene& scene);

/// Where the world point `world` shows on a screen of `screen` pixels (origin bottom-left) seen from
/// `camera`, as the renderer draws it; none for a point at or behind the camera.
std::optional<Vec2> worldToScreen(const Camera& camera, Vec3 world, Vec2 screen);

/// Sunlight: parallel rays along its object's forward axis, with shadows, plus light from everywhere.
class DirectionalLight : public Component {
public:
    Vec3 color{1.0f, 0.97f, 0.9f};
    float intensity = 1.0f;
    Vec3 ambient{0.42f, 0.45f, 0.5f};
    float shadowStrength = 0.75f;
};

}  // namespace scurry
