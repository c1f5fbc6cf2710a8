/*
 * Turns a scene into the batched lists a backend draws, in three steps whose order matters. The
 * view and light come first, because blend distances and line bands need the camera's position.
 * The objects come next and also grow the world bounds, from which the last step fits the shadow
 * box. All three write into one frame that the builder keeps, so the returned reference shows the
 * latest build only. Opaque, outline and caster batches are refilled from the front up to a
 * running count, then cut to it.
 */
#include "engine/render/render_frame.h"

#include <algorithm>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/pose_smoothing.h"
#include "engine/core/scene.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_components.h"

namespace scurry {

int RenderFrame::drawCalls() const {
    return static_cast<int>(shadowCasters.size() + opaque.size() + outlines.size() + 2 * outlined.size() +
                            transparent.size());
}

const RenderFrame& RenderFrameBuilder::build(Scene& scene, float aspect) {
    gatherView(scene, aspect);
    gatherObjects(scene);
    fitShadows();
    return frame_;
}

// The first enabled camera and the first enabled light in scene order win; a disabled one does not
// take the place. With no camera, the view, projection and position keep their earlier values, so
// `hasCamera` must be read first.
void RenderFrameBuilder::gatherView(Scene& scene, float aspect) {
    frame_.hasCamera = false;
    frame_.hasLight = false;
    for (const auto& object : scene.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) {
            continue;
        }
        if (auto* camera = object->getComponent<Camera>(); camera && camera->enabled() && !frame_.hasCamera) {
            const Transform& t = object->transform();
            frame_.hasCamera = true;
            frame_.cameraPosition = t.position();
            cameraRotation_ = t.rotation();
            // The world is seen left-handed: right is +x when looking along +z.
            frame_.view = glm::lookAtLH(t.position(), t.position() + t.forward(), t.up());
            // The field of view is vertical, and depth maps to -1..1. The floor on `aspect` avoids
            // a division by zero.
            frame_.projection =
                glm::perspectiveLH_NO(glm::radians(camera->fieldOfView), std::max(aspect, 1e-3f),
                                      camera->nearPlane, camera->farPlane);
            frame_.background = camera->background;
        }
        if (auto* light = object->getComponent<DirectionalLight>();
            light && light->enabled() && !frame_.hasLight) {
            frame_.hasLight = true;
            frame_.lightDirection = object->transform().forward();
            frame_.lightColor = light->color * light->intensity;
            frame_.ambient = light->ambient;
            frame_.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
        }
    }
    // Without a light the frame has full ambient and no directional part; zero strength also makes
    // `fitShadows` drop the casters.
    if (!frame_.hasLight) {
        frame_.lightColor = Vec3(0.0f);
        frame_.ambient = Vec3(1.0f);
        frame_.shadowStrength = 0.0f;
    }
}

namespace {

/// Adds an instance to the batch of its mesh, making the batch when it is the mesh's first.
void addTo(std::vector<DrawBatch>& batches, std::size_t& used, const Mesh& mesh, bool unlit,
           const DrawInstance& instance) {
    // Batches from `used` on are left from the last frame, so the search stops there. Taking one
    // over clears its instances but keeps their storage.
    for (std::size_t i = 0; i < used; ++i) {
        if (batches[i].mesh == &mesh && batches[i].unlit == unlit) {
            batches[i].instances.push_back(instance);
            return;
        }
    }
    if (used == batches.size()) {
        batches.emplace_back();
    }
    DrawBatch& batch = batches[used++];
    batch.mesh = &mesh;
    batch.unlit = unlit;
    batch.instances.clear();
    batch.instances.push_back(instance);
}

/// Where an object is drawn: where its transform says, or, below a body that physics moves in fixed
/// steps, carried along with that body's pose between steps.
Mat4 shownModel(const Transform& transform, const PoseSmoothing* smoothing) {
    const Mat4 model = transform.localToWorldMatrix();
    if (!smoothing) {
        return model;
    }
    // The nearest object up the chain with a shown pose decides, starting with the object itself.
    // Undoing its actual pose and applying the shown one moves the whole subtree rigidly: with a
    // body at x = 2 shown at 1.8, a child at x = 3 is drawn at 2.8. Scale stays in `model`.
    for (const Transform* t = &transform; t; t = t->parent()) {
        Vec3 position;
        Quat rotation;
        if (smoothing->shownPose(t->object(), position, rotation)) {
            const Mat4 shown = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
            const Mat4 actual = glm::translate(Mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
            return shown * glm::inverse(actual) * model;
        }
    }
    return model;
}

// All eight corners are transformed, since a rotated box can have its extremes at any of them. The
// bits of `corner` pick the sides: 5 takes max x, min y, max z. While `any` is false the first
// corner replaces whatever `low` and `high` held.
void growBounds(const Mesh& mesh, const Mat4& model, Vec3& low, Vec3& high, bool& any) {
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local((corner & 1) ? mesh.boundsMax().x : mesh.boundsMin().x,
                         (corner & 2) ? mesh.boundsMax().y : mesh.boundsMin().y,
                         (corner & 4) ? mesh.boundsMax().z : mesh.boundsMin().z);
        const Vec3 world = Vec3(model * Vec4(local, 1.0f));
        low = any ? glm::min(low, world) : world;
        high = any ? glm::max(high, world) : world;
        any = true;
    }
}

}  // namespace

void RenderFrameBuilder::gatherObjects(Scene& scene) {
    std::size_t casters = 0;
    std::size_t opaque = 0;
    std::size_t outlines = 0;
    std::size_t outlined = 0;
    const PoseSmoothing* smoothing = scene.engine().services().find<PoseSmoothing>();
    std::vector<Blended>& blended = blended_;
    blended.clear();
    hasBounds_ = false;
    for (const auto& object : scene.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) {
            continue;
        }
        const Transform& transform = object->transform();
        if (auto* renderer = object->getComponent<MeshRenderer>(); renderer && renderer->enabled()) {
            if (auto* filter = object->getComponent<MeshFilter>()) {
                DrawInstance instance{shownModel(transform, smoothing), renderer->material().color};
                const Mesh& mesh = filter->mesh();
                if (mesh.triangles().empty()) {
                    continue;
                }
                // Read before the fade is applied: alpha 1 faded to 0.4 blends yet still casts a
                // shadow, while a material alpha of 0.5 casts none.
                const bool opaqueMaterial = instance.color.a >= 1.0f;
                instance.color.a *= renderer->fade();
                if (instance.color.a < 1.0f) {
                    // Copies the instance with its faded alpha, so the reset to 1 below reaches
                    // only the shadow caster.
                    blended.push_back(
                        {glm::distance(transform.position(), frame_.cameraPosition), &mesh, false, instance});
                    if (opaqueMaterial && renderer->castShadows()) {
                        // Faded to show what it hides, it still stands in the light.
                        instance.color.a = 1.0f;
                        growBounds(mesh, instance.model, boundsMin_, boundsMax_, hasBounds_);
                        addTo(frame_.shadowCasters, casters, mesh, false, instance);
                    }
                    continue;
                }
                // An outlined object stays out of `opaque`, so its outline is tested against what
                // hides it and not against its own depth.
                if (renderer->outline().a > 0.0f) {
                    addTo(frame_.outlined, outlined, mesh, false, instance);
                    addTo(frame_.outlines, outlines, mesh, true, DrawInstance{instance.model, renderer->outline()});
                } else {
                    addTo(frame_.opaque, opaque, mesh, false, instance);
                }
                growBounds(mesh, instance.model, boundsMin_, boundsMax_, hasBounds_);
                if (renderer->castShadows()) {
                    addTo(frame_.shadowCasters, casters, mesh, false, instance);
                }
            }
        }
        if (auto* emitter = object->getComponent<ParticleEmitter>();
            emitter && emitter->enabled() && emitter->particleCount() > 0) {
            // One entry stands for the whole emitter, sorted by its centre; the instance is a
            // placeholder, as the particles are appended after sorting.
            blended.push_back({glm::distance(emitter->centre(), frame_.cameraPosition),
                               &primitiveMesh(Primitive::Quad), !emitter->settings().lit, DrawInstance{},
                               emitter});
        }
        if (auto* line = object->getComponent<LineRenderer>();
            line && line->enabled() && line->positionCount() > 1) {
            // The points are already in world space, hence the identity model. The frame points at
            // the band mesh inside the component, so the component must outlive the frame's use.
            const Mesh& band = line->band(frame_.cameraPosition);
            const DrawInstance instance{Mat4(1.0f), line->color()};
            if (instance.color.a < 1.0f) {
                blended.push_back(
                    {glm::distance(line->positions().front(), frame_.cameraPosition), &band, true, instance});
            } else {
                addTo(frame_.opaque, opaque, band, true, instance);
            }
        }
    }
    // Drops batches left from a fuller frame, which would otherwise be drawn again.
    frame_.shadowCasters.resize(casters);
    frame_.opaque.resize(opaque);
    frame_.outlines.resize(outlines);
    frame_.outlined.resize(outlined);

    // Far to near, and next to each other when they share a mesh, so neighbours can go in one call.
    // Ties keep the scene's order; sorted in place, since a stable sort takes a buffer every frame.
    for (std::size_t i = 0; i < blended.size(); ++i) {
        blended[i].gathered = i;
    }
    std::sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
        return a.distance > b.distance || (a.distance == b.distance && a.gathered < b.gathered);
    });
    std::size_t used = 0;
    bool lastHoldsParticles = false;
    for (const Blended& item : blended) {
        // Only the batch just before can be joined, or the depth order would break: meshes A, B, A
        // from far to near make three batches, A, A, B make two. `lastHoldsParticles` keeps a
        // plain quad out of an emitter's batch.
        const bool joins = used > 0 && !item.particles && !lastHoldsParticles &&
                           frame_.transparent[used - 1].mesh == item.mesh &&
                           frame_.transparent[used - 1].unlit == item.unlit;
        if (joins) {
            frame_.transparent[used - 1].instances.push_back(item.instance);
            continue;
        }
        if (used == frame_.transparent.size()) {
            frame_.transparent.emplace_back();
        }
        DrawBatch& batch = frame_.transparent[used++];
        batch.mesh = item.mesh;
        batch.unlit = item.unlit;
        batch.instances.clear();
        lastHoldsParticles = item.particles != nullptr;
        if (item.particles) {
            item.particles->appendInstances(frame_.cameraPosition, cameraRotation_, batch.instances);
        } else {
            batch.instances.push_back(item.instance);
        }
    }
    frame_.transparent.resize(used);
}

void RenderFrameBuilder::fitShadows() {
    // Clearing the casters leaves the shadow pass nothing to draw and takes it out of `drawCalls`;
    // `lightViewProjection` keeps its earlier value.
    if (!frame_.hasLight || !hasBounds_ || frame_.shadowStrength <= 0.0f) {
        frame_.shadowCasters.clear();
        return;
    }
    // An orthographic box along the light around everything that can cast or catch a shadow.
    const Vec3 centre = (boundsMin_ + boundsMax_) * 0.5f;
    // Half the diagonal gives a sphere that holds the bounds from any light direction: a 6 × 2 × 3
    // box has diagonal 7 and radius 3.5. The floor keeps the projection from collapsing when the
    // bounds are tiny.
    const float radius = std::max(glm::length(boundsMax_ - boundsMin_) * 0.5f, 0.5f);
    const Vec3 direction = normalizedOrZero(frame_.lightDirection);
    // An up vector parallel to the light would leave the view without a sideways axis, so a nearly
    // vertical light uses z.
    const Vec3 up = std::abs(direction.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 view = glm::lookAtLH(centre - direction * radius * 2.0f, centre, up);
    // The eye sits two radii back, so the sphere spans depths of one to three radii, and the
    // planes leave half a radius spare at each end. For radius 4 the sphere spans 4 to 12 and the
    // planes lie at 2 and 14.
    const Mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f);
    frame_.lightViewProjection = projection * view;
}

}  // namespace scurry
