#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace scurry {
class ComponentRegistry;
class MeshRenderer;
class PhysicsWorld;
}  // namespace scurry

namespace scurry::game {

class CatControl;

/// Keeps the mouse, and any cat chasing it, in sight. On the object with the scene's `Camera`: each
/// frame it casts rays from the camera to a few points of each of them (their centre and top), and
/// every occluder the rays pass through (a collider on `occluderMask`, with the whole piece it
/// belongs to: the topmost of its ancestors still on the mask, and everything below) fades to
/// `fadedAlpha` over `fadeOutTime`, and back over `fadeInTime` once nothing of them hides behind it.
/// While anything at all lies on those rays (and `outlineHoldTime` after), their outline is drawn: it
/// shows through whatever still hides them and does not fade, in a flat colour. It only serves the
/// picture: with nothing drawing the scene (headless) it does nothing.
class OccluderFade : public Component {
public:
    /// The colliders that fade, `["Obstacle"]`.
    LayerMask occluderMask;
    /// The alpha a hiding occluder fades to (unit: fraction).
    float fadedAlpha = 0.25f;
    /// From fully drawn to `fadedAlpha` (unit: s).
    float fadeOutTime = 0.15f;
    /// From `fadedAlpha` back to fully drawn (unit: s).
    float fadeInTime = 0.3f;
    /// The heights above a target's origin that the rays aim at (unit: m).
    float centreHeight = 0.15f;
    float topHeight = 0.3f;
    /// The mouse: the first active object of this name.
    std::string targetName = "Hamster";
    Vec4 outlineColor{1.0f, 0.85f, 0.25f, 0.9f};
    /// How long an outline stays after the rays last met something, so that it does not flicker
    /// along an edge (unit: s).
    float outlineHoldTime = 0.25f;
    /// A cat (tagged "cat", with a `CatControl`) while it chases the mouse.
    Vec4 chaserOutlineColor{0.95f, 0.25f, 0.2f, 0.9f};

    static void registerType(ComponentRegistry& registry);

    void lateUpdate() override;

    /// Renderers faded now or easing back, for tests and the picture's checks.
    int fadingCount() const { return static_cast<int>(faded_.size()); }

private:
    struct Faded {
        Ref<MeshRenderer> renderer;
        float fade = 1.0f;
        bool covering = false;
    };
    struct Outlined {
        Ref<MeshRenderer> renderer;
        /// Which target it belongs to: the mouse's, or a cat's, in `cats_`'s order.
        int owner = -1;
    };

    /// Finds the mouse, the cats and their renderers again after the scene's structure changed.
    void gatherTargets();
    void gatherOutlined(int owner, SceneObject& target);
    /// Whether anything but `target` itself lies between the camera and the target's two points;
    /// marks as covering whatever of that is on the mask.
    bool castAt(PhysicsWorld& physics, Vec3 eye, const SceneObject& target);
    bool castTowards(PhysicsWorld& physics, Vec3 eye, Vec3 point, const SceneObject& target);
    void setOutlines(int owner, Vec4 color);
    void cover(SceneObject& hit);
    void markCovering(Transform& piece);
    void ease(float deltaTime);

    std::uint64_t gatheredVersion_ = ~std::uint64_t{0};
    Ref<SceneObject> mouse_;
    std::vector<Ref<CatControl>> cats_;
    /// Until when the mouse's outline shows, and each cat's.
    double mouseOutlinedUntil_ = -1.0;
    std::vector<double> catsOutlinedUntil_;
    std::vector<Outlined> outlined_;
    std::vector<Faded> faded_;
};

}  // namespace scurry::game
