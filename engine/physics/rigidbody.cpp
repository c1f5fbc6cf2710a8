/*
 * Keeps a body's settings in the component and leaves its motion to the physics world named by its
 * handle. awake joins the world and stores the handle, the destructor leaves it, and the calls in
 * between look the world up through that handle each time. Without a world, velocities live in the
 * settings and the sleep and simulation queries answer false.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

namespace scurry {

Rigidbody::~Rigidbody() {
    if (PhysicsWorld* world = handle_.world()) {
        world->remove(*this);
    }
}

void Rigidbody::awake() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) {
        handle_ = world->add(*this);
    }
}

// Only a changed value reaches the scene, so writing the same mass every frame notes no structure
// change. setKinematic and setDetectCollisions work alike, while gravity and constraints go
// straight to the world.
void Rigidbody::setMass(float mass) {
    if (settings_.mass != mass) {
        settings_.mass = mass;
        scene().noteStructureChange();
    }
}

void Rigidbody::setKinematic(bool kinematic) {
    if (settings_.isKinematic != kinematic) {
        settings_.isKinematic = kinematic;
        scene().noteStructureChange();
    }
}

void Rigidbody::setDetectCollisions(bool detect) {
    if (settings_.detectCollisions != detect) {
        settings_.detectCollisions = detect;
        scene().noteStructureChange();
    }
}

void Rigidbody::setUseGravity(bool use) {
    settings_.useGravity = use;
    if (PhysicsWorld* world = handle_.world()) {
        world->bodySettingsChanged(*this);
    }
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
    settings_.constraints = constraints;
    if (PhysicsWorld* world = handle_.world()) {
        world->bodySettingsChanged(*this);
    }
}

// Outside any physics world a body keeps its velocities as its starting ones.

Vec3 Rigidbody::velocity() const {
    const PhysicsWorld* world = handle_.world();
    return world ? world->velocity(*this) : settings_.velocity;
}

void Rigidbody::setVelocity(Vec3 velocity) {
    if (PhysicsWorld* world = handle_.world()) {
        world->setVelocity(*this, velocity);
    } else {
        settings_.velocity = velocity;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    const PhysicsWorld* world = handle_.world();
    return world ? world->angularVelocity(*this) : settings_.angularVelocity;
}

void Rigidbody::setAngularVelocity(Vec3 degreesPerSecond) {
    if (PhysicsWorld* world = handle_.world()) {
        world->setAngularVelocity(*this, degreesPerSecond);
    } else {
        settings_.angularVelocity = degreesPerSecond;
    }
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (settings_.isKinematic) {
        return;
    }
    // The floor keeps a zero or negative mass from making the impulse division below infinite or
    // reversed.
    const float mass = std::max(settings_.mass, 1e-6f);
    PhysicsWorld* world = handle_.world();
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration:
            if (world) {
                // The queue takes forces, so an acceleration of 3 on a body of mass 2 goes in as
                // 6.
                world->queueForce(*this, mode == ForceMode::Force ? force : force * mass);
            }
            break;
        case ForceMode::Impulse:
            // An impulse of 10 on a mass of 2 adds 5. Going through setVelocity makes this work
            // outside a world too, on the starting velocity.
            setVelocity(velocity() + force / mass);
            break;
        case ForceMode::VelocityChange:
            setVelocity(velocity() + force);
            break;
    }
}

bool Rigidbody::isSimulated() const {
    const PhysicsWorld* world = handle_.world();
    return world && world->isSimulated(*this);
}

bool Rigidbody::isSleeping() const {
    const PhysicsWorld* world = handle_.world();
    return world && world->isSleeping(*this);
}

void Rigidbody::wakeUp() {
    if (PhysicsWorld* world = handle_.world()) {
        world->wakeUp(*this);
    }
}

}  // namespace scurry
