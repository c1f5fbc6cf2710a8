#pragma once

// One frame as the renderer sees it: the view, the light and the objects to draw, gathered into
// batches that share a mesh so that a backend can draw each batch with one call.

#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace scurry {

class ParticleEmitter;
class Scene;

struct DrawInstance {
    Mat4 model{1.0f};
    Vec4 color{1.0f};
};

/// Objects that share a mesh and are drawn in one go.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    bool unlit = false;
    std::vector<DrawInstance> instances;
};

struct RenderFrame {
    bool hasCamera = false;
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 cameraPosition{0.0f};
    Vec4 background{0.0f, 0.0f, 0.0f, 1.0f};

    bool hasLight = false;
    /// The way the light travels.
    Vec3 lightDirection{0.0f, -1.0f, 0.0f};
    Vec3 lightColor{1.0f};
    Vec3 ambient{0.3f};
    float shadowStrength = 0.0f;
    /// World to the shadow map's clip space.
    Mat4 lightViewProjection{1.0f};

    /// Opaque objects that cast shadows, batched again for the shadow pass.
    std::vector<DrawBatch> shadowCasters;
    std::vector<DrawBatch> opaque;
    /// Where the opaque objects with an outline are hidden behind `opaque`, in their outline's flat
    /// colour: drawn after `opaque`, only where something is nearer, without writing depth.
    std::vector<DrawBatch> outlines;
    /// The opaque objects with an outline themselves, drawn after their outlines, and once more after
    /// the blended objects, at `outlinedShowThrough`, where nothing opaque is in front of them.
    std::vector<DrawBatch> outlined;
    /// Blended objects, far to near. Each particle emitter is one batch of quads, far to near.
    std::vector<DrawBatch> transparent;

    /// How much nearer than an outlined object the thing that hides it must be for its outline to
    /// show, so that feet on a floor or a body against a wall do not light up (unit: m).
    float outlineClearance = 0.05f;
    /// The alpha of the outlined objects drawn again over blended ones in front (unit: fraction).
    float outlinedShowThrough = 0.6f;

    /// The calls a backend makes to draw this frame: one per batch in each pass (the outlined twice).
    int drawCalls() const;
};

/// Gathers a scene's renderers into a frame. Keeps its lists from frame to frame, so a steady scene
/// allocates nothing.
class RenderFrameBuilder {
public:
    /// `aspect` is the viewport's width over its height.
    const RenderFrame& build(Scene& scene, float aspect);

private:
    struct Blended {
        float distance;
        const Mesh* mesh;
        bool unlit;
        DrawInstance instance;
        /// Set for an emitter's particles, which make a batch of their own in place of `instance`.
        ParticleEmitter* particles = nullptr;
        /// Its place in the scene's order, which breaks ties of distance.
        std::size_t gathered = 0;
    };

    void gatherView(Scene& scene, float aspect);
    void gatherObjects(Scene& scene);
    void fitShadows();

    RenderFrame frame_;
    Quat cameraRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 boundsMin_{0.0f};
    Vec3 boundsMax_{0.0f};
    bool hasBounds_ = false;
    std::vector<Blended> blended_;
};

}  // namespace scurry
