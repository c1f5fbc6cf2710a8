#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace scurry {

class Camera;
class Scene;
class VirtualCamera;

/// Puts the scene's view where its virtual cameras say. Each frame after the late updates, every
/// enabled virtual camera on an active object works out its pose; then the live one, the highest
/// priority (on a tie, the one that was switched on last; switched on together, the one made last),
/// drives the render Camera (the first enabled one on an active object): its pose and field of view.
///
/// When another virtual camera goes live, the view eases in and out over blendSeconds() from where it
/// was at that moment to the new camera, following the new camera as it moves. The blend starts at
/// the frame of the change (that frame still shows where the view was). A change during a blend starts
/// a new blend from where the view then is. The first live camera of a scene cuts in.
///
/// Without a render Camera nothing is driven (the virtual cameras still move); without a live virtual
/// camera the render Camera is left alone. Put the render Camera on an object of its own.
class CameraBrain final : public EngineSystem {
public:
    /// Joins the engine's frame loop and its services. Leaves both when destroyed.
    explicit CameraBrain(Engine& engine);
    ~CameraBrain() override;
    CameraBrain(const CameraBrain&) = delete;
    CameraBrain& operator=(const CameraBrain&) = delete;

    /// The engine's camera brain, or nullptr when it has none.
    static CameraBrain* of(Engine& engine);

    /// How long a change of camera takes; 0 or less cuts.
    float blendSeconds() const { return blendSeconds_; }
    void setBlendSeconds(float seconds) { blendSeconds_ = seconds; }

    /// The next change of live camera cuts instead of blending: for a change whose straight path between
    /// the two poses would cross what the view must not pass through.
    void cutNextChange() { cutNext_ = true; }

    /// The virtual camera driving the view as of the last frame; nullptr when none could, or before
    /// the scene has shown a render Camera.
    VirtualCamera* liveCamera() const { return live_.get(); }
    /// Whether the view is between two cameras.
    bool isBlending() const { return blending_; }

    // Frame loop.
    void afterLateUpdate() override;
    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;

private:
    struct Pose {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fieldOfView = 60.0f;
    };

    void reset();
    /// Finds the scene's virtual cameras and render cameras again when its structure has changed.
    void gather(Scene& scene);
    VirtualCamera* pickLive();
    Camera* renderCamera() const;

    Engine& engine_;
    float blendSeconds_ = 1.0f;

    const Scene* gatheredScene_ = nullptr;
    std::uint64_t gatheredVersion_ = 0;
    std::vector<Ref<VirtualCamera>> cameras_;
    /// The first Camera of each object that has one, in creation order: the renderer's candidates.
    std::vector<Ref<Camera>> views_;
    std::uint64_t joins_ = 0;

    Ref<VirtualCamera> live_;
    bool hadLive_ = false;
    bool blending_ = false;
    bool cutNext_ = false;
    float blendElapsed_ = 0.0f;
    Pose blendFrom_;
};

}  // namespace scurry
