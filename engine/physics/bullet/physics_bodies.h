#pragma once

// The Bullet side of the physics world: one Bullet object per rigid body (a compound of its solid
// colliders), per fixed collider and per trigger collider, and one constraint per holding joint, kept
// in step with the scene's components. Only the physics files see this.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/layers.h"
#include "engine/physics/bullet/landing.h"
#include "engine/physics/bullet/ray_tree.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/shape_queries.h"

namespace scurry {

class Rigidbody;

/// One collider as its Bullet object holds it.
struct PhysicsPiece {
    Collider* collider = nullptr;
    int layer = 0;
    ColliderShape shape;
    /// The solid's pose in its Bullet object's frame (scale already in `shape`).
    Vec3 localPosition{0.0f};
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Where the solid was when Bullet last placed or moved it, for the queries.
    Vec3 worldCenter{0.0f};
    Quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// What a Bullet object stands for.
struct PhysicsRecord {
    enum class Kind {
        /// A rigid body with its solid colliders.
        Body,
        /// A solid collider under no rigid body.
        Fixed,
        /// A trigger collider, fixed or riding on a rigid body.
        Trigger,
    };
    Kind kind = Kind::Fixed;
    /// The body for Body, and for a Trigger that rides on one.
    Rigidbody* body = nullptr;
    bool kinematic = false;
    float mass = 0.0f;
    std::vector<PhysicsPiece> pieces;
    /// Body: where the centre of mass sits in the body object's frame.
    Vec3 centerOfMass{0.0f};
    /// The transform's pose version when Bullet last matched it.
    std::uint64_t poseVersion = ~std::uint64_t{0};
    /// The pieces' solids as the queries see them, grown a little (see ray_tree.h).
    Bounds bounds;
    /// Fixed: the index of its first solid in the fixed tree, and whether it moved since the tree last
    /// followed.
    int treeLeaf = -1;
    bool awaitingRefit = false;

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCollisionObject> object;

    bool isDynamicBody() const { return kind == Kind::Body && !kinematic; }
    /// Under no rigid body: only code moves it, so it belongs in the fixed tree.
    bool isFixed() const { return body == nullptr; }
    /// The object whose transform places the Bullet object.
    SceneObject& placer() const;
    /// Works out the pieces' world poses from the Bullet object's, after it was placed or moved.
    void refreshWorldPoses();
    /// A piece's solid in world space, for exact queries.
    geometry::Box worldBox(const PhysicsPiece& piece) const;
    geometry::Sphere worldSphere(const PhysicsPiece& piece) const;
    geometry::Capsule worldCapsule(const PhysicsPiece& piece) const;
    /// The piece a contact point names by its child index.
    const PhysicsPiece& piece(int childIndex) const;
};

/// What a rebuild needs to know about one registered collider.
struct ColliderPlacement {
    Collider* collider = nullptr;
    /// The rigid body it belongs to, or nullptr.
    Rigidbody* body = nullptr;
};

class PhysicsBodies {
public:
    PhysicsBodies();
    ~PhysicsBodies();
    PhysicsBodies(const PhysicsBodies&) = delete;
    PhysicsBodies& operator=(const PhysicsBodies&) = delete;

    /// Makes the Bullet objects match the given bodies and colliders, keeping those that have not
    /// changed. `bodies` are the simulated rigid bodies; `colliders` those taking part, with their body.
    void rebuild(const std::vector<Rigidbody*>& bodies, const std::vector<ColliderPlacement>& colliders,
                 const LayerTable& layers);
    /// Moves fixed colliders, triggers and kinematic bodies to their transforms, and dynamic bodies that
    /// code has moved since the last step.
    void followTransforms();
    /// Queued forces and drag, then one Bullet step, then dynamic poses back to their transforms.
    void step(float seconds);
    /// Stops every dynamic body whose centre of mass the last step took below `height`, or whose pose
    /// or motion it left not a number (put back where it was before the step), and adds it to
    /// `caught`. Its motion is gone; the caller holds it there.
    void catchStrays(float height, std::vector<Rigidbody*>& caught);
    /// Drops every object made for this component at once (it is going away).
    void forget(const Collider& collider);
    void forget(const Rigidbody& body);
    void clear();

    // Joints (physics_joints.cpp). A constraint always leaves the Bullet world before either of its
    // bodies does: erasing a body drops every constraint on it first.
    /// Makes the constraints match `joints`, keeping those that have not changed. Call after rebuild:
    /// a joint whose bodies have no Bullet body is left out.
    void holdJoints(const std::vector<JointPlacement>& joints);
    void forgetJoint(std::uint64_t id);
    bool holdsJoint(std::uint64_t id) const;

    // The motion of each rigid body in the world, by its id, kept while it has no Bullet body too.
    /// Starts keeping a body's motion, from its starting velocities.
    void track(std::uint64_t id, const RigidbodySettings& settings);
    void untrack(std::uint64_t id);
    Vec3 velocity(std::uint64_t id) const;
    void setVelocity(std::uint64_t id, Vec3 velocity);
    /// Degrees per second.
    Vec3 angularVelocity(std::uint64_t id) const;
    void setAngularVelocity(std::uint64_t id, Vec3 degreesPerSecond);
    void queueForce(std::uint64_t id, Vec3 force);
    bool hasBulletBody(std::uint64_t id) const;
    bool isSleeping(std::uint64_t id) const;
    void wakeUp(std::uint64_t id);
    /// Hands the body's gravity and frozen axes to its Bullet body, if it has one.
    void applySettings(std::uint64_t id);

    /// Where a dynamic body's object was before the last step and after it.
    struct StepMotion {
        const SceneObject* object = nullptr;
        Vec3 fromPosition{0.0f};
        Quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 toPosition{0.0f};
        Quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
        /// The transform's pose version the step left; a later move by code makes the motion stale.
        std::uint64_t version = 0;
    };
    /// The motion of the last step, for every body it moved; nullptr for an object it did not move.
    const StepMotion* lastMotion(const SceneObject& object) const;

    // What the queries walk. Both are brought up to date on the way out.
    /// The fixed solids (see isFixed()).
    const FixedRayTree& fixedTree();
    /// The records that move with rigid bodies and have a solid, in creation order.
    const std::vector<const PhysicsRecord*>& movingRecords();
    /// Grows whenever any solid moves, comes or goes.
    std::uint64_t queryVersion() const { return queryVersion_; }

    btDiscreteDynamicsWorld& world() { return *world_; }
    btBroadphaseInterface& broadphase() { return *broadphase_; }
    int bodyCount() const;

private:
    /// What the world keeps of a rigid body's motion.
    struct BodyState {
        Vec3 velocity{0.0f};
        /// Degrees per second.
        Vec3 angularVelocity{0.0f};
        /// Forces queued for the next step.
        Vec3 pendingForce{0.0f};
    };

    /// A constraint and what it was made from.
    struct JointRecord {
        JointPlacement placement;
        std::unique_ptr<btTypedConstraint> constraint;
    };

    btRigidBody* bulletBody(std::uint64_t id) const;
    void applySettings(PhysicsRecord& record);
    void makeJoint(const JointPlacement& placement);
    void eraseJoint(std::map<std::uint64_t, JointRecord>::iterator at);
    void dropJointsOn(std::uint64_t body);

    /// What a rebuild wants one Bullet object made from.
    struct WantedRecord {
        PhysicsRecord::Kind kind = PhysicsRecord::Kind::Body;
        Rigidbody* body = nullptr;
        std::vector<PhysicsPiece> pieces;
        /// `record` was made from the same, so it can stay as it is.
        bool matches(const PhysicsRecord& record) const;
    };
    /// Keyed as records_ is.
    using Wanted = std::map<std::uint64_t, WantedRecord>;
    /// What remaking the changed records did.
    struct Remade {
        /// Records made afresh.
        int made = 0;
        /// Whether a record that changed was erased to be made again.
        bool erased = false;
        /// The bodies made with colliders, in key order.
        std::vector<std::uint64_t> landing;
    };

    // The steps of rebuild, in the order it takes them.
    /// The Bullet objects that `bodies` and `colliders` call for.
    static Wanted wantedRecords(const std::vector<Rigidbody*>& bodies,
                                const std::vector<ColliderPlacement>& colliders);
    /// Notes the take-off of each body that is about to lose its last collider, while its contacts last.
    void noteTakeOffs(const Wanted& wanted);
    /// Erases the records nothing wants any more; whether there were any.
    bool eraseUnwanted(const Wanted& wanted);
    /// Makes each wanted record that is missing or no longer matches, erasing the old one first.
    Remade remakeChanged(Wanted wanted, const LayerTable& layers);
    /// Puts each body that got its colliders back where they would first have met a solid.
    void landRemadeBodies(const std::vector<std::uint64_t>& landing);
    /// Rebalances Bullet's tree after more than a few objects arrived at once.
    void rebalanceAfterArrivals(int made);
    void wakeDynamicBodies();

    std::unique_ptr<PhysicsRecord> makeBody(Rigidbody& body, std::vector<PhysicsPiece> pieces);
    std::unique_ptr<PhysicsRecord> makeSingle(PhysicsRecord::Kind kind, Rigidbody* rider, PhysicsPiece piece);
    void insert(std::uint64_t key, std::unique_ptr<PhysicsRecord> record, const LayerTable& layers);
    void erase(std::map<std::uint64_t, std::unique_ptr<PhysicsRecord>>::iterator at);
    void place(PhysicsRecord& record);
    void writeBack(PhysicsRecord& record);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    /// Keyed by the id of the rigid body (Body) or the collider (Fixed, Trigger): creation order.
    std::map<std::uint64_t, std::unique_ptr<PhysicsRecord>> records_;
    std::map<std::uint64_t, BodyState> states_;
    /// Keyed by the joint's id.
    std::map<std::uint64_t, JointRecord> joints_;
    /// Sorted by object, refilled each step.
    std::vector<StepMotion> motions_;
    FixedRayTree fixedTree_;
    std::vector<PhysicsRecord*> fixedRecords_;
    /// Fixed records placed since the tree last followed; only while the tree stands.
    std::vector<PhysicsRecord*> movedFixed_;
    bool fixedChanged_ = true;
    std::vector<const PhysicsRecord*> moving_;
    bool movingChanged_ = true;
    std::uint64_t queryVersion_ = 0;
    Landings landings_;
};

}  // namespace scurry
