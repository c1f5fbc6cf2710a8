#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/vector_text.h"
#include "engine/physics/bullet/contact_events.h"
#include "engine/physics/bullet/physics_bodies.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"

namespace scurry {

SceneObject* RaycastHit::object() const {
    return collider ? &collider->object() : nullptr;
}

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      bodies_(std::make_unique<PhysicsBodies>()),
      contacts_(std::make_unique<ContactEvents>()) {
    engine_.addSystem(*this, SystemOrder::physics);
    engine_.services().provide<PhysicsWorld>(*this);
    engine_.services().provide<PoseSmoothing>(*this);
}

// Handles are emptied first, so a component that outlives the world finds none instead of a
// dangling pointer.
PhysicsWorld::~PhysicsWorld() {
    detachAll();
    engine_.services().withdraw<PoseSmoothing>();
    engine_.services().withdraw<PhysicsWorld>();
    engine_.removeSystem(*this);
}

PhysicsWorld* PhysicsWorld::of(Engine& engine) {
    return engine.services().find<PhysicsWorld>();
}

int PhysicsWorld::simulatedBodyCount() const {
    return bodies_->bodyCount();
}

// On false the outputs are untouched and the caller should use the transform's own pose.
bool PhysicsWorld::shownPose(const SceneObject& object, Vec3& position, Quat& rotation) const {
    const PhysicsBodies::StepMotion* motion = bodies_->lastMotion(object);
    // Moved by code since the step: it is where the code put it.
    if (!motion || object.transform().worldPoseVersion() != motion->version) {
        return false;
    }
    // Clamped so that the pose never runs ahead of the last step. A body that fell from y = 2 to y
    // = 1 is shown at 1.75 when the fraction is 0.25.
    const float along = std::clamp(engine_.fixedStepFraction(), 0.0f, 1.0f);
    position = glm::mix(motion->fromPosition, motion->toPosition, along);
    rotation = glm::slerp(motion->fromRotation, motion->toRotation, along);
    return true;
}

// Bodies, colliders and joints draw from one counter that starts at 1, which leaves 0 free to mean
// "in no world". Tracking starts here, before any Bullet body exists, so that velocities can
// already be set.
PhysicsHandle PhysicsWorld::add(Rigidbody& body) {
    const std::uint64_t id = nextId_++;
    rigidbodies_.push_back(&body);
    bodies_->track(id, body.settings());
    // All bits set stands for "built from no version": the next prepare rebuilds even if the
    // scene's structure version has not moved.
    builtVersion_ = ~std::uint64_t{0};
    return PhysicsHandle(*this, membership_, id);
}

// Bullet's side is dropped at once instead of at the next rebuild, because the component may be
// gone by then.
void PhysicsWorld::remove(Rigidbody& body) {
    bodies_->forget(body);
    bodies_->untrack(body.physicsId());
    std::erase(rigidbodies_, &body);
    builtVersion_ = ~std::uint64_t{0};
}

PhysicsHandle PhysicsWorld::add(Collider& collider) {
    const std::uint64_t id = nextId_++;
    colliders_.push_back(&collider);
    builtVersion_ = ~std::uint64_t{0};
    return PhysicsHandle(*this, membership_, id);
}

void PhysicsWorld::remove(Collider& collider) {
    bodies_->forget(collider);
    std::erase(colliders_, &collider);
    builtVersion_ = ~std::uint64_t{0};
}

PhysicsHandle PhysicsWorld::add(Joint& joint) {
    const std::uint64_t id = nextId_++;
    joints_.push_back(&joint);
    builtVersion_ = ~std::uint64_t{0};
    return PhysicsHandle(*this, membership_, id);
}

// Needs the joint's handle to be live still, as the constraint is found by its id.
void PhysicsWorld::remove(Joint& joint) {
    bodies_->forgetJoint(joint.physicsId());
    std::erase(joints_, &joint);
    builtVersion_ = ~std::uint64_t{0};
}

bool PhysicsWorld::isHolding(const Joint& joint) const {
    return bodies_->holdsJoint(joint.physicsId());
}

Vec3 PhysicsWorld::velocity(const Rigidbody& body) const {
    return bodies_->velocity(body.physicsId());
}

void PhysicsWorld::setVelocity(const Rigidbody& body, Vec3 velocity) {
    bodies_->setVelocity(body.physicsId(), velocity);
}

Vec3 PhysicsWorld::angularVelocity(const Rigidbody& body) const {
    return bodies_->angularVelocity(body.physicsId());
}

void PhysicsWorld::setAngularVelocity(const Rigidbody& body, Vec3 degreesPerSecond) {
    bodies_->setAngularVelocity(body.physicsId(), degreesPerSecond);
}

void PhysicsWorld::queueForce(const Rigidbody& body, Vec3 force) {
    bodies_->queueForce(body.physicsId(), force);
}

bool PhysicsWorld::isSimulated(const Rigidbody& body) const {
    return bodies_->hasBulletBody(body.physicsId());
}

bool PhysicsWorld::isSleeping(const Rigidbody& body) const {
    return bodies_->isSleeping(body.physicsId());
}

void PhysicsWorld::wakeUp(const Rigidbody& body) {
    bodies_->wakeUp(body.physicsId());
}

// Applied in place: the built version stays as it is, so this causes no rebuild.
void PhysicsWorld::bodySettingsChanged(const Rigidbody& body) {
    bodies_->applySettings(body.physicsId());
}

void PhysicsWorld::detachAll() {
    bodies_->clear();
    // Every handle given out so far reads empty from now on.
    membership_->alive = false;
    // A fresh token is needed for later arrivals; bringing the old one back to life would revive
    // the handles just emptied.
    membership_ = std::make_shared<LifeToken>();
    rigidbodies_.clear();
    colliders_.clear();
    joints_.clear();
    contacts_->clear();
    // A later scene may be allocated at the same address, so the pointer must not be left to
    // compare equal.
    builtScene_ = nullptr;
}

void PhysicsWorld::sceneUnloading(Scene& /*scene*/) {
    detachAll();
    floorNet_ = -std::numeric_limits<float>::infinity();
    // Same scene, same start: nothing of the old Bullet world carries over.
    bodies_ = std::make_unique<PhysicsBodies>();
    ++bodiesGeneration_;
}

namespace {

/// A switched-off body leaves the world with its colliders, as an inactive object's does.
bool takesPart(const Rigidbody& body) {
    return body.isActiveAndEnabled();
}

/// The nearest rigid body at or above the collider that has joined the world.
Rigidbody* ownerOf(const Collider& collider) {
    // The walk starts at the collider's own object, so a body there wins over one on a parent.
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        for (Rigidbody* body : t->object().getComponents<Rigidbody>()) {
            // An id of 0 means the body has not joined the world or was let go, so the search goes
            // on upwards.
            if (body->physicsId() != 0) {
                return body;
            }
        }
    }
    return nullptr;
}

}  // namespace

void PhysicsWorld::prepare(bool followEveryTime) {
    Scene* scene = engine_.scene();
    if (!scene) {
        return;
    }
    if (scene != builtScene_ || scene->structureVersion() != builtVersion_) {
        std::vector<Rigidbody*> bodies;
        for (Rigidbody* body : rigidbodies_) {
            if (takesPart(*body)) {
                bodies.push_back(body);
            }
        }
        std::vector<ColliderPlacement> placements;
        for (Collider* collider : colliders_) {
            if (!collider->isActiveAndEnabled()) {
                continue;
            }
            Rigidbody* owner = ownerOf(*collider);
            if (owner && (!owner->detectCollisions() || !takesPart(*owner))) {
                continue;
            }
            placements.push_back(ColliderPlacement{collider, owner});
        }
        bodies_->rebuild(bodies, placements, scene->layers());
        holdJoints();
        builtScene_ = scene;
        builtVersion_ = scene->structureVersion();
        // What the rebuild made stands where its transform is; everything else follows on the usual
        // rule. Following again now would hand Bullet the poses code set since the last step earlier
        // than a frame without the change would, and the play would depend on when an object went
        // (a coin reaching the camera's score board, say).
    }
    // Code moves things between frames, so queries follow transforms once a frame; a step follows them
    // every time, for the triggers and children that ride on bodies moved by the step before.
    if (followEveryTime || engine_.time().frameCount != posedFrame_) {
        bodies_->followTransforms();
        posedFrame_ = engine_.time().frameCount;
    }
}

void PhysicsWorld::holdJoints() {
    std::vector<JointPlacement> placements;
    for (const Joint* joint : joints_) {
        const Rigidbody* own = joint->body();
        const Rigidbody* connected = joint->connectedBody();
        // A kinematic body goes where its transform puts it: the joint rests meanwhile.
        if (!joint->isActiveAndEnabled() || !joint->restFrames() || !own || !connected || own == connected ||
            own->isKinematic() || !bodies_->hasBulletBody(own->physicsId()) ||
            !bodies_->hasBulletBody(connected->physicsId())) {
            continue;
        }
        // The world fills in the ids and rest frames; describe adds the kind of joint and its
        // limits.
        JointPlacement placement;
        placement.joint = joint->physicsId();
        placement.ownBody = own->physicsId();
        placement.connectedBody = connected->physicsId();
        placement.frames = *joint->restFrames();
        joint->describe(placement);
        placements.push_back(placement);
    }
    // The complete list goes over, even when empty, so a joint that can no longer hold is simply
    // absent from it.
    bodies_->holdJoints(placements);
}

namespace {

std::string showHeight(float y) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(y));
    return text;
}

}  // namespace

void PhysicsWorld::fixedStep(float stepSeconds) {
    if (!engine_.scene()) {
        return;
    }
    prepare(true);
    bodies_->step(stepSeconds);
    holdStrays();
    contacts_->afterStep(*bodies_->world().getDispatcher());
}

void PhysicsWorld::holdStrays() {
    caught_.clear();
    bodies_->catchStrays(floorNet_, caught_);
    for (Rigidbody* body : caught_) {
        const Vec3 at = body->transform().position();
        body->warnOnce("below the floor", "Rigidbody: fell out of the level (at " + vectorText(at) +
                                              ", the level's floor net is at y = " + showHeight(floorNet_) +
                                              "); held there");
        body->setKinematic(true);
    }
}

}  // namespace scurry
