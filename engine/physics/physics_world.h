#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/pose_smoothing.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_handle.h"
#include "engine/physics/physics_settings.h"

namespace scurry {

class Collider;
class Joint;
class Rigidbody;
class SceneObject;
class PhysicsBodies;
class ContactEvents;

/// Whether a query sees trigger colliders.
enum class QueryTriggers { Collide, Ignore };

/// The closest thing a ray met.
struct RaycastHit {
    Vec3 point{0.0f};
    /// The surface's outward normal at the point.
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    /// The body the collider belongs to, if any.
    Rigidbody* rigidbody = nullptr;
    /// The collider's own object.
    SceneObject* object() const;
};

/// A fan of rays from one point, out to one distance, under one filter: a vision cone's. The solids
/// within reach are gathered once, nearest first, and each ray of the fan is then answered from that
/// short list, exactly as `PhysicsWorld::raycast` answers it. Keep one per caller: its list keeps its
/// room from fan to fan.
class RayFan {
public:
    Vec3 origin() const { return origin_; }

private:
    friend class PhysicsWorld;
    /// A fixed solid (`index` into the world's fixed tree) or, with kMoving set, a moving record.
    struct Candidate {
        Vec3 lo;
        /// How near its box comes to the origin (unit: m).
        float nearest;
        Vec3 hi;
        std::uint32_t index;
    };
    static constexpr std::uint32_t kMoving = 0x80000000u;

    std::vector<Candidate> candidates_;
    Vec3 origin_{0.0f};
    float reach_ = -1.0f;
    /// The rays' directions lie within this angle of `axis_` (no limit with cosine -1); solids wholly
    /// outside it are left out, and a ray outside it is cast on its own.
    Vec3 axis_{0.0f, 0.0f, 1.0f};
    float cosSpread_ = -1.0f;
    float sinSpread_ = 0.0f;
    LayerMask mask_;
    QueryTriggers triggers_ = QueryTriggers::Collide;
    /// What the list was gathered from; anything else and it is gathered again.
    const void* world_ = nullptr;
    std::uint64_t worldGeneration_ = 0;
    std::uint64_t worldVersion_ = 0;
};

/// Rigid-body physics over Bullet. The world follows the current scene: rigid bodies and colliders
/// join it when they wake, and it brings Bullet up to date with the scene (objects switched on or
/// off, destroyed, moved by code, colliders changed) before each step and each query. A fresh Bullet
/// world serves each scene, so the same scene run twice gives the same result.
///
/// Each fixed step: queued forces and drag, one Bullet step, dynamic poses written to their
/// transforms, then contact-begin and trigger-enter events for pairs that started touching. Joints
/// hold bodies together as constraints of that step.
///
/// Queries see every collider on the mask whose object is active and which is enabled, triggers
/// included unless told otherwise. A ray that starts inside a collider does not see that collider.
class PhysicsWorld final : public EngineSystem, public PoseSmoothing {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    /// Joins the engine's frame loop and its services. Leaves both when destroyed.
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The engine's physics world, or nullptr when it has none.
    static PhysicsWorld* of(Engine& engine);

    // Queries. A direction need not be of unit length; a zero one meets nothing.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                 LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Collide);
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kUnlimited,
                 LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Collide);
    /// The same answer as raycast through Bullet's own ray test: slower, kept to check the fast path
    /// and to measure it against.
    bool raycastThroughBullet(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kUnlimited,
                              LayerMask mask = kDefaultRaycastLayers,
                              QueryTriggers triggers = QueryTriggers::Collide);
    /// Points a fan's rays: from `origin`, out to `maxDistance`, under the mask and trigger rule.
    void aim(RayFan& fan, Vec3 origin, float maxDistance = kUnlimited, LayerMask mask = kDefaultRaycastLayers,
             QueryTriggers triggers = QueryTriggers::Collide);
    /// The same, for rays that keep within `spreadDegrees` of `axis` (a cone's arc): what lies wholly
    /// outside that is never gathered. A spread of 90 degrees or more leaves nothing out.
    void aim(RayFan& fan, Vec3 origin, Vec3 axis, float spreadDegrees, float maxDistance,
             LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Collide);
    /// One ray of the fan: the same answer as raycast from the fan's origin with its distance and filter.
    bool raycast(RayFan& fan, Vec3 direction, RaycastHit& hit);
    /// Every collider on the mask that overlaps the sphere, in the order the colliders joined the world.
    /// Fills `out` (cleared first) so that a caller can keep one list.
    void overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out,
                       LayerMask mask = kDefaultRaycastLayers,
                       QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask = kDefaultRaycastLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);

    /// A dynamic body's object between its last two steps, as far as the frame has gone past the last.
    bool shownPose(const SceneObject& object, Vec3& position, Quat& rotation) const override;

    /// Bodies simulated now, for tests and benchmarks.
    int simulatedBodyCount() const;

    /// The height below which no body may fall: a dynamic body whose centre of mass a step takes below
    /// it, or whose pose or motion a step leaves not a number (then put back where it was before that
    /// step), is stopped, made kinematic so that it stays there, and reported once with its object's
    /// path. So a fault that would drop a body out of the world shows as a warning, never as an
    /// endless fall. -infinity (the default, and after each scene change) catches nothing.
    void setFloorNet(float height) { floorNet_ = height; }
    float floorNet() const { return floorNet_; }

    // Frame loop.
    void fixedStep(float stepSeconds) override;
    void sceneUnloading(Scene& scene) override;

    // Called by the components as they wake and go. A handle reads empty once the world has let go of
    // the scene its component joined with.
    PhysicsHandle add(Rigidbody& body);
    void remove(Rigidbody& body);
    PhysicsHandle add(Collider& collider);
    void remove(Collider& collider);
    PhysicsHandle add(Joint& joint);
    void remove(Joint& joint);
    /// Its constraint is in place: its body is dynamic, both bodies are simulated and it is enabled on
    /// an active object.
    bool isHolding(const Joint& joint) const;

    // A rigid body's motion, which the world keeps for it while it is in the world, with or without a
    // Bullet body (its object switched off, say).
    Vec3 velocity(const Rigidbody& body) const;
    void setVelocity(const Rigidbody& body, Vec3 velocity);
    /// Degrees per second.
    Vec3 angularVelocity(const Rigidbody& body) const;
    void setAngularVelocity(const Rigidbody& body, Vec3 degreesPerSecond);
    /// Acts on the body's next step, and is then spent.
    void queueForce(const Rigidbody& body, Vec3 force);
    bool isSimulated(const Rigidbody& body) const;
    bool isSleeping(const Rigidbody& body) const;
    void wakeUp(const Rigidbody& body);
    /// Hands the body's gravity and frozen axes to its Bullet body.
    void bodySettingsChanged(const Rigidbody& body);

private:
    /// Brings Bullet up to date with the scene: bodies made or rebuilt after structural changes, and
    /// fixed colliders and kinematic bodies moved to where their transforms are.
    void prepare(bool followEveryTime = false);
    /// After a rebuild: a constraint for every joint that can hold now.
    void holdJoints();
    void detachAll();
    /// After a step: the bodies the floor net caught held and reported.
    void holdStrays();
    /// Gathers the fan's candidates afresh.
    void gather(RayFan& fan);

    Engine& engine_;
    std::unique_ptr<PhysicsBodies> bodies_;
    std::unique_ptr<ContactEvents> contacts_;
    std::vector<Rigidbody*> rigidbodies_;
    std::vector<Collider*> colliders_;
    std::vector<Joint*> joints_;
    /// Shared with the handles of the components that joined since the last scene change.
    std::shared_ptr<LifeToken> membership_ = std::make_shared<LifeToken>();
    std::uint64_t nextId_ = 1;
    std::uint64_t builtVersion_ = ~std::uint64_t{0};
    const Scene* builtScene_ = nullptr;
    long posedFrame_ = -1;
    /// Counts the Bullet sides made, so that a fan never mistakes a new one for the one it knew.
    std::uint64_t bodiesGeneration_ = 0;
    float floorNet_ = -std::numeric_limits<float>::infinity();
    /// The bodies the net caught in a step; kept, so that a step allocates nothing.
    std::vector<Rigidbody*> caught_;
};

}  // namespace scurry
