#include "engine/physics/rigidbody.h"

#include "engine/core/scene.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"

namespace scurry {

using physics::toBullet;
using physics::toGlm;

Rigidbody::~Rigidbody() {
    if (world_) {
        world_->remove(*this);
    }
}

void Rigidbody::awake() {
    world_ = PhysicsWorld::of(engine());
    if (world_) {
        world_->add(*this);
    }
}

void Rigidbody::setMass(float mass) {
    if (mass_ != mass) {
        mass_ = mass;
        scene().noteStructureChange();
    }
}

void Rigidbody::setKinematic(bool kinematic) {
    if (isKinematic_ != kinematic) {
        isKinematic_ = kinematic;
        scene().noteStructureChange();
    }
}

void Rigidbody::setDetectCollisions(bool detect) {
    if (detectCollisions_ != detect) {
        detectCollisions_ = detect;
        scene().noteStructureChange();
    }
}

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    applySettings();
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    applySettings();
}

void Rigidbody::applySettings() {
    if (!body_) {
        return;
    }
    auto free = [this](std::uint8_t flag) { return constraints_.has(flag) ? 0.0f : 1.0f; };
    using C = RigidbodyConstraints;
    body_->setLinearFactor(
        btVector3(free(C::FreezePositionX), free(C::FreezePositionY), free(C::FreezePositionZ)));
    body_->setAngularFactor(
        btVector3(free(C::FreezeRotationX), free(C::FreezeRotationY), free(C::FreezeRotationZ)));
    // Drag is applied by the world itself, with its own formula.
    body_->setDamping(0.0f, 0.0f);
    if (useGravity_) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(toBullet(PhysicsWorld::kGravity));
    } else {
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    body_->activate(true);
}

Vec3 Rigidbody::velocity() const {
    return body_ ? toGlm(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vec3 velocity) {
    velocity_ = velocity;
    if (body_) {
        // Bullet's axis factors only filter forces: a velocity set on a frozen axis is dropped here.
        body_->setLinearVelocity(toBullet(velocity) * body_->getLinearFactor());
        body_->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    return body_ ? glm::degrees(toGlm(body_->getAngularVelocity())) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) {
        body_->setAngularVelocity(toBullet(glm::radians(degreesPerSecond)) * body_->getAngularFactor());
        body_->activate(true);
    }
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (isKinematic_) {
        return;
    }
    const float mass = std::max(mass_, 1e-6f);
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingForce_ += force * mass;
            break;
        case ForceMode::Impulse:
            setVelocity(velocity() + force / mass);
            break;
        case ForceMode::VelocityChange:
            setVelocity(velocity() + force);
            break;
    }
}

bool Rigidbody::isSleeping() const {
    return body_ && !body_->isActive();
}

void Rigidbody::wakeUp() {
    if (body_) {
        body_->activate(true);
    }
}

}  // namespace scurry
