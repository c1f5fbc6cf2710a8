#pragma once

// The human and the hamster beside the cat's scene (tests/support/cat_scene.h): the same hub, walls and
// targets.

#include "game/enemies/hamster_area.h"
#include "game/enemies/hamster_control.h"
#include "game/enemies/human_control.h"
#include "game/enemies/human_vision.h"
#include "tests/support/cat_scene.h"

namespace scurry::game {

class CharactersScene : public CatScene {
public:
    /// The human, standing at `at` and facing +z, its body without gravity, a model child with "follow".
    HumanControl& makeHuman(Vec3 at = Vec3(0.0f, 0.75f, 0.0f), const char* name = "Human") {
        SceneObject& human = object(name, at);
        human.setTag("human");
        upright(human, 0.22f);
        object("Model", at, &human).addComponent<Animator>().addParameter("follow", ParameterKind::Bool);
        return human.addComponent<HumanControl>();
    }

    /// Sight on `human`'s object, `offset` from it, looking along +z for targets on layer 9 past
    /// obstacles on layer 8.
    HumanVision& makeVision(HumanControl& human, Vec3 offset = Vec3(0.0f)) {
        SceneObject& eye = object("Vision", human.transform().position() + offset, &human.object());
        auto& vision = eye.addComponent<HumanVision>();
        vision.viewRadius = 5.0f;
        vision.viewAngle = 90.0f;
        vision.targetMask = LayerMask::of(kTargetLayer);
        vision.obstacleMask = LayerMask::of(kObstacleLayer);
        return vision;
    }

    /// The hamster, standing at `at` and facing +z, with its area: a trigger sphere of `areaRadius`.
    HamsterControl& makeHamster(Vec3 at = Vec3(0.0f, 0.75f, 0.0f), float areaRadius = 1.5f) {
        SceneObject& hamster = object("Pet", at);
        upright(hamster, 0.12f);
        SceneObject& area = object("Area", at, &hamster);
        auto& trigger = area.addComponent<SphereCollider>();
        trigger.setRadius(areaRadius);
        trigger.setTrigger(true);
        area.addComponent<HamsterArea>();
        return hamster.addComponent<HamsterControl>();
    }

    static HamsterArea& areaOf(HamsterControl& hamster) {
        return *hamster.transform().child(0)->object().getComponent<HamsterArea>();
    }

private:
    /// A body that neither falls nor tips over, with a capsule along its facing.
    static void upright(SceneObject& character, float radius) {
        auto& body = character.addComponent<Rigidbody>();
        body.setUseGravity(false);
        body.setConstraints(RigidbodyConstraints{RigidbodyConstraints::FreezeRotation});
        auto& capsule = character.addComponent<CapsuleCollider>();
        capsule.setRadius(radius);
        capsule.setHeight(4.0f * radius);
        capsule.setDirection(2);
    }
};

}  // namespace scurry::game
