/*
 * Holds the working parts of the drawing components, the table that exposes their fields to the
 * registry, and the readers that turn JSON values into shapes, materials and ranges. Lines are
 * rebuilt as camera-facing bands from their stored points whenever a band is asked for. Each
 * reader fills its output only after the whole value has been accepted, and otherwise leaves it
 * alone and explains why in `error`. The camera functions at the end pick the scene's view and
 * project world points through a camera onto the screen.
 */
#include "engine/render/render_components.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/component_registry.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_fields.h"

namespace scurry {

// Lets go of the mesh made by `ownMesh`, so a reference taken from there must not be used after
// this call.
void MeshFilter::setPrimitive(Primitive primitive) {
    primitive_ = primitive;
    own_.reset();
}

// Makes the mesh on the first call and returns the same one until `setPrimitive` drops it. `name`
// counts only when the mesh is made; later calls ignore it.
Mesh& MeshFilter::ownMesh(std::string name) {
    if (!own_) {
        own_ = std::make_unique<Mesh>();
        own_->name = std::move(name);
    }
    return *own_;
}

// Growing keeps the present points and adds new ones at the origin; shrinking cuts from the end. A
// negative count empties the line.
void LineRenderer::setPositionCount(int count) {
    positions_.resize(static_cast<std::size_t>(std::max(count, 0)), Vec3(0.0f));
}

// An index outside the line is ignored rather than growing it, so `setPositionCount` has to come
// first.
void LineRenderer::setPosition(int index, Vec3 position) {
    if (index >= 0 && index < positionCount()) {
        positions_[static_cast<std::size_t>(index)] = position;
    }
}

// Builds a separate quad for each pair of neighbouring points: 4 points give 3 quads, 12 vertices
// and 18 indices. The mesh returned is the line's own and is overwritten by the next call, so a
// band made for one eye does not outlast a call for another.
const Mesh& LineRenderer::band(Vec3 eye) {
    bandVertices_.clear();
    bandTriangles_.clear();
    const float half = width_ * 0.5f;
    // Written as `i + 1 < size` because `size - 1` would wrap round for an empty line. Fewer than
    // two points give an empty mesh.
    for (std::size_t i = 0; i + 1 < positions_.size(); ++i) {
        const Vec3 a = positions_[i];
        // For a segment from (0, 0, 0) to (2, 0, 0), an eye at (1, 0, -5) and a width of 0.2, the
        // side is (0, 0.1, 0). A segment pointing straight at the eye has a zero cross product,
        // which a plain normalize would turn into NaN.
        const Vec3 b = positions_[i + 1];
        // Across the segment and across the line of sight, so the band is seen flat on.
        const Vec3 side = normalizedOrZero(glm::cross(b - a, eye - (a + b) * 0.5f)) * half;
        // Taken before the corners are added, so it is the index of this quad's first one: the
        // second segment starts at 4 and gets the triangles 4, 5, 6 and 4, 6, 7.
        const auto first = static_cast<std::uint32_t>(bandVertices_.size());
        bandVertices_.insert(bandVertices_.end(), {a - side, a + side, b + side, b - side});
        bandTriangles_.insert(bandTriangles_.end(),
                              {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    // The order matters: setting triangles drops those that point past the vertices, and setting
    // vertices zeroes the normals, so the normals come last.
    band_.setVertices(bandVertices_);
    band_.setTriangles(bandTriangles_);
    band_.recalculateNormals();
    return band_;
}

// Ties each field's name to a member and a description; the units and bounds chained after a field
// belong to it.
void registerRenderComponents(ComponentRegistry& registry) {
    // Binds the member itself, not `setPrimitive`, so setting this field does not drop a mesh made
    // by `ownMesh`.
    registry.add<MeshFilter>("MeshFilter", "Drawing")
        .field("mesh", &MeshFilter::primitive_,
               "the shape its object's `MeshRenderer` draws, one unit across");
    registry.add<MeshRenderer>("MeshRenderer", "Drawing")
        .field("color", &MeshRenderer::material_, "its own material's colour; alpha below 1 blends")
        .unit("fraction")
        .field("castShadows", &MeshRenderer::castShadows_, "throws a shadow from the scene's light");
    registry.add<LineRenderer>("LineRenderer", "Drawing")
        .field("positions", &LineRenderer::positions_, "the line's points in world space")
        .unit("m")
        .field("width", &LineRenderer::width_, "a band turned to face the camera")
        .unit("m")
        .field("color", &LineRenderer::color_, "its colour; alpha below 1 blends")
        .unit("fraction");
    registry.add<Camera>("Camera", "Cameras")
        .field("fieldOfView", &Camera::fieldOfView, "vertical")
        .unit("degrees")
        .field("near", &Camera::nearPlane, "nearest distance drawn")
        .unit("m")
        .field("far", &Camera::farPlane, "farthest distance drawn")
        .unit("m")
        .field("background", &Camera::background, "what is drawn behind everything")
        .unit("fraction");
    registry.add<DirectionalLight>("DirectionalLight", "Drawing")
        .field("color", &DirectionalLight::color,
               "[r, g, b]; its object's forward axis is the way the light goes")
        .unit("fraction")
        .field("intensity", &DirectionalLight::intensity, "a scale of the colour")
        .unit("×")
        .field("ambient", &DirectionalLight::ambient, "light that reaches every surface, [r, g, b]")
        .unit("fraction")
        .field("shadowStrength", &DirectionalLight::shadowStrength,
               "0 no shadows to 1, where shadowed places get the ambient light only; held to 0 to 1")
        .unit("fraction");
    // Counts are bounded by what they cost each frame; the other bounds refuse what means nothing (a
    // negative size or lifetime, an alpha past 1, drag that speeds particles up).
    using E = ParticleEmitter;
    using S = ParticleSettings;
    // Each field is reached in two steps, the emitter's `settings_` and then a member of it;
    // `settings_` is private and open here through the emitter's friend declaration. `duration`
    // starts at 0.01 so that no round has zero length, while `gravity` and `spin` go unbounded
    // because their negative values have a meaning.
    registry.add<E>("ParticleEmitter", "Drawing")
        .field("burst", &E::settings_, &S::burst,
               "particles thrown at once when it starts playing and at each loop")
        .unit("count")
        .within(0, 10000)
        .field("rate", &E::settings_, &S::rate, "particles thrown a second while playing")
        .unit("1/s")
        .within(0, 10000)
        .field("duration", &E::settings_, &S::duration, "one round of emission")
        .unit("s")
        .within(0.01, 10000)
        .field("looping", &E::settings_, &S::looping,
               "a new round, burst and all, follows each one; false: it stops throwing after one")
        .field("maxParticles", &E::settings_, &S::maxParticles,
               "the most alive at once; while that many live, no more are thrown")
        .unit("count")
        .within(0, 10000)
        .field("lifetime", &E::settings_, &S::lifetime, "each particle's")
        .unit("s")
        .within(0, 600)
        .field("speed", &E::settings_, &S::speed, "as it leaves")
        .unit("m/s")
        .field("direction", &E::settings_, &S::direction,
               "in the object's space, the middle of the cone they leave along")
        .unit("—")
        .field("spread", &E::settings_, &S::spread, "from the direction at most; 180 every way")
        .unit("degrees")
        .within(0, 180)
        .field("emitBox", &E::settings_, &S::emitBox,
               "in the object's space and scaled with it: the box around its origin they start in")
        .unit("m")
        .field("gravity", &E::settings_, &S::gravity, "times 9.81 m/s² downwards; below 0 they rise")
        .unit("×")
        .field("drag", &E::settings_, &S::drag, "each second the velocity falls to e^-drag of itself")
        .unit("1/s")
        .within(0, 100)
        .field("startSize", &E::settings_, &S::startSize, "across as it leaves")
        .unit("m")
        .within(0, 100)
        .field("endSize", &E::settings_, &S::endSize, "across at the end of its life")
        .unit("m")
        .within(0, 100)
        .field("aspect", &E::settings_, &S::aspect, "height over width of each piece")
        .unit("×")
        .within(0, 100)
        .field("colors", &E::settings_, &S::colors, "each particle takes one at random; none gives white")
        .unit("fraction")
        .field("endAlpha", &E::settings_, &S::endAlpha,
               "alpha at the end of its life, as a part of its colour's")
        .unit("fraction")
        .within(0, 1)
        .field("fadeFrom", &E::settings_, &S::fadeFrom,
               "the part of its life after which it fades towards `endAlpha`")
        .unit("fraction")
        .within(0, 1)
        .field("spin", &E::settings_, &S::spin, "below 0 the other way")
        .unit("degrees/s")
        .field("shape", &E::settings_, &S::shape,
               "`Facing`: quads turned to the camera; `Tumbling`: flat pieces that turn over as they fall, "
               "swaying")
        .field("lit", &E::settings_, &S::lit,
               "lit and shadowed by the scene's light; false: drawn in their own colours, as lines are")
        .field("seed", &E::settings_, &S::seed,
               "starts its own random numbers: the same seed throws the same pattern each time it plays")
        .unit("—");
}

}  // namespace scurry

namespace scurry {

bool FieldCodec<Primitive>::read(const Json& value, Primitive& out, const FieldContext& /*context*/,
                                 std::string& error) {
    // The text is asked for only when the value is a string; other kinds of value end in the same
    // error as an unknown name.
    const auto named = value.is_string() ? primitiveNamed(value.get<std::string>()) : std::nullopt;
    if (!named) {
        error = "expected one of \"Cube\", \"Sphere\", \"Capsule\", \"Cylinder\", \"Plane\", \"Quad\", got " +
                describeJson(value);
        return false;
    }
    out = *named;
    return true;
}

// Reads a material from its colour alone; whatever else `out` holds stays as it was.
bool FieldCodec<Material>::read(const Json& value, Material& out, const FieldContext& /*context*/,
                                std::string& error) {
    Vec4 color;
    if (value.is_array() && value.size() == 3) {
        // Three numbers leave alpha unset, so it is made opaque first: [1, 0.5, 0] becomes (1,
        // 0.5, 0, 1).
        color.a = 1.0f;
        if (!readNumbers(value, &color[0], 3, error)) {
            return false;
        }
    } else if (!readNumbers(value, &color[0], 4, error)) {
        // Replaces the message from `readNumbers`, since this branch takes every value that is not
        // an array of three and the reader needs to hear of both accepted forms.
        error = "expected a colour [r, g, b] or [r, g, b, a], got " + describeJson(value);
        return false;
    }
    out.color = color;
    return true;
}

// Accepts a pair or a single number, which stands for both ends: 2 gives a range from 2 to 2, so
// each draw yields 2.
bool FieldCodec<FloatRange>::read(const Json& value, FloatRange& out, const FieldContext& /*context*/,
                                  std::string& error) {
    float ends[2]{};
    if (value.is_number()) {
        if (!readNumber(value, ends[0], error)) {
            return false;
        }
        out = {ends[0], ends[0]};
        return true;
    }
    if (!value.is_array() || value.size() != 2) {
        error = "expected [min, max] or one number, got " + describeJson(value);
        return false;
    }
    if (!readNumbers(value, ends, 2, error)) {
        return false;
    }
    // Equal ends pass, but [3, 1] is refused rather than swapped.
    if (ends[0] > ends[1]) {
        error = "the range's min " + showNumber(ends[0]) + " is above its max " + showNumber(ends[1]);
        return false;
    }
    out = {ends[0], ends[1]};
    return true;
}

// The first match in the scene's object order wins. An object whose camera is disabled is passed
// over and the search goes on; null means that nothing can serve as the view. The scene's object
// keeps the camera, so the pointer is good only while that lives.
Camera* viewCamera(Scene& scene) {
    for (const auto& object : scene.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) {
            continue;
        }
        if (auto* camera = object->getComponent<Camera>(); camera && camera->enabled()) {
            return camera;
        }
    }
    return nullptr;
}

// Gives a position in the units of `screen`, with y counted upwards from the bottom edge. Only
// points level with or behind the camera give nothing: one off to the side comes back with
// coordinates outside the screen, so callers that need it visible must check the bounds.
std::optional<Vec2> worldToScreen(const Camera& camera, Vec3 world, Vec2 screen) {
    const Transform& t = camera.transform();
    // The same view and projection as the drawn frame's.
    const Mat4 view = glm::lookAtLH(t.position(), t.position() + t.forward(), t.up());
    // The two floors keep an empty window from dividing by zero or giving an aspect of zero, which
    // the projection divides by.
    const Mat4 projection = glm::perspectiveLH_NO(glm::radians(camera.fieldOfView),
                                                  std::max(screen.x / std::max(screen.y, 1.0f), 1e-3f),
                                                  camera.nearPlane, camera.farPlane);
    const Vec4 clip = projection * view * Vec4(world, 1.0f);
    // In this projection `clip.w` is the depth along the camera's forward axis. At zero the
    // division below breaks down, and below zero it would mirror a point behind the camera into
    // the picture.
    if (clip.w <= 0.0f) {
        return std::nullopt;
    }
    const Vec2 ndc = Vec2(clip) / clip.w;
    // Moves -1 to 1 onto 0 to 1 before scaling: (0.5, -0.5) on an 800 x 600 screen becomes (0.75,
    // 0.25) and then (600, 150).
    return (ndc * 0.5f + 0.5f) * screen;
}

}  // namespace scurry
