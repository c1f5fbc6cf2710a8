#pragma once

// A character that can go limp, built in code: a root with a dynamic body and a capsule, its model
// below with the animation controller, and two parts with bodies and colliders of their own. No
// floor: the parts hang in the air, so a push shows in their speed alone.

#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "tests/support/finger_source.h"
#include "tests/support/physics_scene.h"

namespace scurry::test_support {

class RagdollFigure : public PhysicsScene {
public:
    static constexpr float kRootMass = 1.0f;
    static constexpr float kPartMass = 0.5f;

    RagdollFigure(const char* name, const char* tag) {
        inputSystem.setSource(&keys);
        SceneObject& made = object(name, Vec3(0.0f, 1.0f, 0.0f));
        made.setTag(tag);
        root = &made;
        rootBody = &made.addComponent<Rigidbody>();
        rootBody->setMass(kRootMass);
        rootBody->setConstraints(RigidbodyConstraints{RigidbodyConstraints::FreezeRotation});
        capsule = &made.addComponent<CapsuleCollider>();
        capsule->setRadius(0.15f);
        capsule->setHeight(0.6f);
        capsule->setDirection(2);
        SceneObject& model = object("Model", made.transform().position(), &made);
        animator = &model.addComponent<Animator>();
        // Apart from one another, so that loose they do not touch.
        const std::pair<const char*, Vec3> partsAt[] = {{"Body", Vec3(0.0f, 0.1f, 0.0f)},
                                                        {"Head", Vec3(0.0f, 0.1f, 0.3f)}};
        for (const auto& [partName, offset] : partsAt) {
            SceneObject& part = object(partName, made.transform().position() + offset, &model);
            object(partName, made.transform().position() + Vec3(0.0f, 0.1f, 0.0f), &model);
            part.addComponent<SphereCollider>().setRadius(0.08f);
            Rigidbody& body = part.addComponent<Rigidbody>();
            body.setMass(kPartMass);
            parts.push_back(&body);
        }
    }

    /// A development key pressed in the next frame.
    void pressKey(const char* key) {
        keys.next = [key](Input& pressed) { pressed.pressKey(key); };
    }

    /// Every part and the root: which are held (kinematic, detecting nothing, colliders off).
    bool partsHeld() const {
        for (Rigidbody* part : parts) {
            if (!part->isKinematic() || part->detectCollisions() ||
                part->getComponent<Collider>()->enabled()) {
                return false;
            }
        }
        return true;
    }
    bool partsLoose() const {
        for (Rigidbody* part : parts) {
            if (part->isKinematic() || !part->detectCollisions() ||
                !part->getComponent<Collider>()->enabled()) {
                return false;
            }
        }
        return true;
    }

    Input input;
    InputSystem inputSystem{engine(), input};
    FingerSource keys;
    SceneObject* root = nullptr;
    Rigidbody* rootBody = nullptr;
    CapsuleCollider* capsule = nullptr;
    Animator* animator = nullptr;
    std::vector<Rigidbody*> parts;
};

}  // namespace scurry::test_support
