#pragma once

// A scene built in code with a physics world, for the physics tests and benchmarks.

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace scurry::test_support {

class PhysicsScene {
public:
    PhysicsScene() : scene_(engine_.createEmptyScene("Physics")) {}

    Engine& engine() { return engine_; }
    Scene& scene() { return scene_; }
    PhysicsWorld& physics() { return physics_; }

    SceneObject& object(std::string name, Vec3 position, SceneObject* parent = nullptr) {
        SceneObject& made = scene_.createObject(std::move(name), parent ? &parent->transform() : nullptr);
        made.transform().setPosition(position);
        return made;
    }
    /// A fixed box: a floor, a wall, a piece of furniture.
    BoxCollider& box(std::string name, Vec3 position, Vec3 size, SceneObject* parent = nullptr) {
        auto& collider = object(std::move(name), position, parent).addComponent<BoxCollider>();
        collider.setSize(size);
        return collider;
    }
    /// A dynamic ball of radius 0.5.
    Rigidbody& ball(std::string name, Vec3 position, float mass = 1.0f) {
        SceneObject& made = object(std::move(name), position);
        made.addComponent<SphereCollider>();
        auto& body = made.addComponent<Rigidbody>();
        body.setMass(mass);
        return body;
    }
    /// Runs frames of exactly one physics step each.
    void steps(int count) {
        for (int i = 0; i < count; ++i) {
            engine_.frame(engine_.time().fixedDeltaTime);
        }
    }

private:
    Engine engine_{1, false};
    PhysicsWorld physics_{engine_};
    Scene& scene_;
};

}  // namespace scurry::test_support
