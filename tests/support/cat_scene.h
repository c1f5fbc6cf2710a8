#pragma once

// A cat in a scene built in code: a hub to register with, a body without gravity, a model child with
// the animation parameters, and a cone child that looks for targets on layer 9 past obstacles on
// layer 8.

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/render/render_components.h"
#include "game/enemies/cat_control.h"
#include "game/enemies/field_of_view.h"
#include "game/game_flow/game_manager.h"
#include "game/game_flow/globals.h"
#include "tests/support/physics_scene.h"
#include "tests/support/recording_observer.h"

namespace scurry::game {

inline constexpr int kObstacleLayer = 8;
inline constexpr int kTargetLayer = 9;
inline constexpr float kFrame = 1.0f / 60.0f;

class CatScene : public test_support::PhysicsScene {
public:
    CatScene() { hub.Add_LoseObserver(losses); }

    /// The cat, standing at `at` and facing `yaw`; not yet started.
    CatControl& makeCat(Vec3 at = Vec3(0.0f, 0.75f, 0.0f), float yaw = 0.0f) {
        SceneObject& cat = object("Cat", at);
        cat.setTag("cat");
        cat.transform().setEulerAngles(Vec3(0.0f, yaw, 0.0f));
        auto& body = cat.addComponent<Rigidbody>();
        body.setUseGravity(false);
        body.setConstraints(RigidbodyConstraints{RigidbodyConstraints::FreezeRotation});
        auto& capsule = cat.addComponent<CapsuleCollider>();
        capsule.setRadius(0.22f);
        capsule.setHeight(1.0f);
        capsule.setDirection(2);
        Animator& animation = object("Model", at, &cat).addComponent<Animator>();
        animation.addParameter("Idle", ParameterKind::Bool);
        animation.addParameter("follow", ParameterKind::Bool);
        animation.addParameter("sad", ParameterKind::Trigger);
        return cat.addComponent<CatControl>();
    }

    /// A sight cone on `parent` (or on an object of its own), at `at`, facing +z.
    FieldOfView& makeCone(SceneObject* parent = nullptr, Vec3 at = Vec3(0.0f, 0.3f, 0.0f)) {
        SceneObject& view = object("View", at, parent);
        SceneObject& drawn = object("View Mesh", at, &view);
        auto& filter = drawn.addComponent<MeshFilter>();
        drawn.addComponent<MeshRenderer>().setEnabled(false);
        auto& cone = view.addComponent<FieldOfView>();
        cone.viewRadius = 5.0f;
        cone.viewAngle = 90.0f;
        cone.drawAngle = 90.0f;
        cone.targetMask = LayerMask::of(kTargetLayer);
        cone.obstacleMask = LayerMask::of(kObstacleLayer);
        cone.meshResolution = 1.0f;
        cone.edgeResolveIterations = 4;
        cone.edgeDstThreshold = 0.5f;
        cone.viewMeshFilter = &filter;
        return cone;
    }

    SceneObject& target(Vec3 at, const char* name = "Hamster") {
        SceneObject& made = object(name, at);
        made.setTag("mouse");
        made.setLayer(kTargetLayer);
        made.addComponent<SphereCollider>().setRadius(0.15f);
        return made;
    }

    BoxCollider& wall(Vec3 at, Vec3 size, const char* tag = "wall", int layer = kObstacleLayer) {
        BoxCollider& made = box(tag, at, size);
        made.object().setTag(tag);
        made.object().setLayer(layer);
        return made;
    }

    void play() {
        globals.startActive = true;
        globals.isGameActive = true;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine().frame(kFrame);
        }
    }

    /// Fresh with each scene, as a new session's are.
    Globals globals;
    GameManager& hub = sceneWithGlobals().createObject("Game Manager").addComponent<GameManager>();
    /// Hears the losses the hub announces.
    test_support::RecordingObserver& losses =
        scene().createObject("Losses").addComponent<test_support::RecordingObserver>();

private:
    /// The scene, once the globals are among the engine's services, as a session provides them.
    Scene& sceneWithGlobals() {
        engine().services().provide(globals);
        return scene();
    }
};

}  // namespace scurry::game
