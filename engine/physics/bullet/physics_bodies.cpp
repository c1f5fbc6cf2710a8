/*
 * Keeps a Bullet world in step with the scene's bodies and colliders. A rebuild turns both into a
 * map of wanted records, compares it with the records that exist and remakes just those that
 * differ; velocities and queued forces live apart from the Bullet objects, so they outlast a
 * remake. Between steps, moved transforms are pushed into Bullet; a step then applies drag and
 * forces, simulates, and writes the poses back to the transforms. Pose versions tell the two
 * directions apart, so a pose that came from Bullet is not pushed in again. Queries read cached
 * lists and a tree, which change flags mark for renewal.
 */
#include "engine/physics/bullet/physics_bodies.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/rigidbody.h"

namespace scurry {

using physics::toBullet;
using physics::toGlm;

namespace {

// Every surface grips a little and nothing bounces: furniture slides when pushed hard and stops when
// let go, and the mouse never bounces off a wall.
constexpr btScalar kFriction = 0.6f;
// Below this a size is treated as this, so that Bullet never sees a degenerate solid.
constexpr float kSmallest = 1e-4f;
// Bullet takes a mass of zero for an immovable object, so a dynamic body is given at least this
// much.
constexpr float kSmallestMass = 1e-6f;
// More records than this made in one rebuild rebalance the broadphase tree: 16 do not, 17 do.
constexpr int kRebalanceAfter = 16;

// Relies on insert() having set the user pointer before the object enters the world.
PhysicsRecord* recordOf(const btBroadphaseProxy* proxy) {
    return static_cast<PhysicsRecord*>(
        static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

/// Which pairs Bullet looks at: layers that collide, and only pairs that can matter. Solids touch
/// when one of them is a dynamic body; a trigger notices anything when one side rides on a body.
/// A body never touches its own triggers.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Both directions must agree: each side's group has to be in the other's mask.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
            return false;
        }
        const PhysicsRecord* a = recordOf(p0);
        const PhysicsRecord* b = recordOf(p1);
        // The null test on the body matters: two records without a body hold equal pointers, yet
        // share nothing.
        if (!a || !b || (a->body && a->body == b->body)) {
            return false;
        }
        if (a->kind == PhysicsRecord::Kind::Trigger || b->kind == PhysicsRecord::Kind::Trigger) {
            // A trigger's body is the one it rides on, so a trigger fixed in the world does not
            // notice fixed colliders, but does notice a kinematic body.
            return a->body || b->body;
        }
        // Two kinematic bodies, or a kinematic one and a fixed collider, make no pair: neither
        // could be pushed.
        return a->isDynamicBody() || b->isDynamicBody();
    }
};

// The unit vector along a local axis, 0 for x to 2 for z; the clamp keeps the index inside the
// vector.
Vec3 axisVector(int axis) {
    Vec3 v(0.0f);
    v[std::clamp(axis, 0, 2)] = 1.0f;
    return v;
}

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            // Bullet's box takes half extents too, so nothing is doubled here.
            return std::make_unique<btBoxShape>(toBullet(glm::max(shape.halfExtents, Vec3(kSmallest))));
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(shape.radius, kSmallest));
        case ColliderShape::Kind::Capsule: {
            const btScalar radius = std::max(shape.radius, kSmallest);
            // Bullet's capsule length runs between the centres of the two caps, without the caps
            // themselves: a half segment of 0.5 and a radius of 0.2 give a length of 1.0 and a
            // capsule 1.4 long from tip to tip.
            const btScalar length = 2.0f * shape.halfSegment;
            if (shape.axis == 0) {
                return std::make_unique<btCapsuleShapeX>(radius, length);
            }
            if (shape.axis == 2) {
                return std::make_unique<btCapsuleShapeZ>(radius, length);
            }
            return std::make_unique<btCapsuleShape>(radius, length);
        }
    }
    return nullptr;
}

// Local poses are worked out anew from world poses at each rebuild, so they carry rounding noise;
// an exact comparison would remake bodies that only moved. The dot product is taken without its
// sign because q and -q are the same turn. It compares half angles: 0.9999 lets turns of up to
// about 1.6 degrees pass as equal.
bool samePose(const PhysicsPiece& a, const PhysicsPiece& b) {
    constexpr float kTolerance = 1e-4f;
    return glm::all(glm::lessThan(glm::abs(a.localPosition - b.localPosition), Vec3(kTolerance))) &&
           std::abs(glm::dot(a.localRotation, b.localRotation)) > 1.0f - kTolerance;
}

// Compares place by place, so the same colliders in another order count as a change. The order
// matters because a compound's child index is also the index into the pieces. The sizes are
// compared first, as std::equal reads as many elements of `b` as `a` has.
bool samePieces(const std::vector<PhysicsPiece>& a, const std::vector<PhysicsPiece>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               return x.collider == y.collider && x.layer == y.layer && x.shape == y.shape && samePose(x, y);
           });
}

/// The layers a Bullet object stands on, and those it may meet.
void filterOf(const std::vector<PhysicsPiece>& pieces, const LayerTable& layers, int& group, int& mask) {
    // A Bullet object has one group and one mask for all its pieces, so these are unions: a body
    // with colliders on two layers may meet whatever either of them meets.
    LayerMask on;
    LayerMask meets;
    for (const PhysicsPiece& piece : pieces) {
        on = on.with(piece.layer);
        meets.bits |= layers.collisionMask(piece.layer).bits;
    }
    group = static_cast<int>(on.bits);
    mask = static_cast<int>(meets.bits);
}

/// A collider as a piece of the Bullet object placed by `frame`: its pose relative to that object.
PhysicsPiece pieceOf(Collider& collider, const Transform* frame) {
    const Transform& own = collider.transform();
    PhysicsPiece piece;
    piece.collider = &collider;
    piece.layer = collider.object().layer();
    piece.shape = collider.shape(own.lossyScale());
    if (frame) {
        // Takes the solid's world centre back into the frame's axes. With an unturned frame at (1,
        // 0, 0) and a collider at (3, 0, 0) without offset, the local position is (2, 0, 0).
        // Without a frame the piece keeps its default pose, and place() adds the shape's offset
        // instead.
        const Quat toFrame = glm::inverse(frame->rotation());
        piece.localPosition =
            toFrame * (own.position() + own.rotation() * piece.shape.offset - frame->position());
        // Normalized because the product of two rotations drifts off unit length, which would skew
        // the dot products that samePose() and makeBody() test.
        piece.localRotation = glm::normalize(toFrame * own.rotation());
    }
    return piece;
}

// Weighs each piece by its volume, as if all were of one density: volume 1 at x = 0 and volume 3
// at x = 4 balance at x = 3. The floor under the volume keeps the division sound for pieces
// without any, and an empty list gives the body's own origin.
Vec3 centerOfMass(const std::vector<PhysicsPiece>& pieces) {
    Vec3 sum(0.0f);
    float total = 0.0f;
    for (const PhysicsPiece& piece : pieces) {
        const float volume = std::max(piece.shape.volume(), 1e-9f);
        sum += piece.localPosition * volume;
        total += volume;
    }
    return total > 0.0f ? sum / total : Vec3(0.0f);
}

}  // namespace

// The object whose transform places the record. A record that is not a body needs its one piece
// here, which makeSingle() gives it.
SceneObject& PhysicsRecord::placer() const {
    return kind == Kind::Body ? body->object() : pieces.front().collider->object();
}

// Works out where the pieces stand in the world, for queries that do not go through Bullet. Call
// it after the Bullet object's transform is set, since everything is derived from that. A body's
// Bullet frame sits at its centre of mass, hence the subtraction from each local position.
void PhysicsRecord::refreshWorldPoses() {
    const btTransform& frame = object->getWorldTransform();
    const Quat rotation = toGlm(frame.getRotation());
    const Vec3 origin = toGlm(frame.getOrigin());
    for (PhysicsPiece& piece : pieces) {
        piece.worldCenter = origin + rotation * (piece.localPosition - centerOfMass);
        piece.worldRotation = rotation * piece.localRotation;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const PhysicsPiece& piece = pieces[i];
        // A sphere is bounded as a capsule whose two ends fall together.
        const Bounds own =
            piece.shape.kind == ColliderShape::Kind::Box ? boundsOf(worldBox(piece))
            : piece.shape.kind == ColliderShape::Kind::Sphere
                ? boundsOf(geometry::Capsule{piece.worldCenter, piece.worldCenter, piece.shape.radius})
                : boundsOf(worldCapsule(piece));
        // The first piece replaces the old bounds and later ones widen them; growing from the old
        // bounds would keep every place the record has been. With no pieces the bounds stay as
        // they were.
        bounds = i == 0 ? own : Bounds{glm::min(bounds.lo, own.lo), glm::max(bounds.hi, own.hi)};
    }
}

geometry::Box PhysicsRecord::worldBox(const PhysicsPiece& piece) const {
    return {piece.worldCenter, piece.worldRotation, piece.shape.halfExtents};
}

geometry::Sphere PhysicsRecord::worldSphere(const PhysicsPiece& piece) const {
    return {piece.worldCenter, piece.shape.radius};
}

geometry::Capsule PhysicsRecord::worldCapsule(const PhysicsPiece& piece) const {
    // From the centre to the middle of one cap; the other cap lies as far the opposite way.
    const Vec3 half = piece.worldRotation * axisVector(piece.shape.axis) * piece.shape.halfSegment;
    return {piece.worldCenter - half, piece.worldCenter + half, piece.shape.radius};
}

// Maps a child index from a Bullet contact to its piece. A bare shape has no children and Bullet
// reports -1, which the cast turns into a huge number, so it falls back to the first piece. The
// record must have at least one piece.
const PhysicsPiece& PhysicsRecord::piece(int childIndex) const {
    const auto index = static_cast<std::size_t>(childIndex);
    return index < pieces.size() ? pieces[index] : pieces.front();
}

PhysicsBodies::PhysicsBodies()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    world_->setGravity(toBullet(kGravity));
    // The filter is in place before any object is added, so no pair is formed without it.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // Fixed colliders only get new bounds when they are moved (see place()).
    world_->setForceUpdateAllAabbs(false);
}

// Takes joints and objects out of the world while the world still stands.
PhysicsBodies::~PhysicsBodies() {
    clear();
}

// Joints go first because they hold on to the bodies. The states go after the records, since
// erase() writes last velocities into them.
void PhysicsBodies::clear() {
    while (!joints_.empty()) {
        eraseJoint(joints_.begin());
    }
    while (!records_.empty()) {
        erase(records_.begin());
    }
    states_.clear();
    landings_.clear();
}

// Starts the remembered state of a body, angular velocity in degrees per second. Tracking an id
// again overwrites its state and drops any queued force.
void PhysicsBodies::track(std::uint64_t id, const RigidbodySettings& settings) {
    states_[id] = BodyState{settings.velocity, settings.angularVelocity, Vec3(0.0f)};
}

// Drops only the remembered state; the Bullet object stays until forget() or the next rebuild
// takes it.
void PhysicsBodies::untrack(std::uint64_t id) {
    states_.erase(id);
    landings_.forget(id);
}

// The cast holds because makeBody() alone makes records of this kind, and it gives them a
// btRigidBody. Fixed colliders, triggers and unknown ids give null.
btRigidBody* PhysicsBodies::bulletBody(std::uint64_t id) const {
    auto found = records_.find(id);
    return found != records_.end() && found->second->kind == PhysicsRecord::Kind::Body
               ? static_cast<btRigidBody*>(found->second->object.get())
               : nullptr;
}

// Bullet's value counts while there is a Bullet body; the remembered one may be older, as step()
// does not update it. Without a body the remembered value answers, and an untracked id gives zero.
Vec3 PhysicsBodies::velocity(std::uint64_t id) const {
    if (const btRigidBody* rigid = bulletBody(id)) {
        return toGlm(rigid->getLinearVelocity());
    }
    auto found = states_.find(id);
    return found != states_.end() ? found->second.velocity : Vec3(0.0f);
}

// Remembers the velocity even when no Bullet body exists yet, so that insert() can start the body
// with it. An untracked id is ignored.
void PhysicsBodies::setVelocity(std::uint64_t id, Vec3 velocity) {
    auto found = states_.find(id);
    if (found == states_.end()) {
        return;
    }
    found->second.velocity = velocity;
    if (btRigidBody* rigid = bulletBody(id)) {
        // Bullet's axis factors only filter forces: a velocity set on a frozen axis is dropped here.
        rigid->setLinearVelocity(toBullet(velocity) * rigid->getLinearFactor());
        // Without this a sleeping body would keep its new velocity but not move.
        rigid->activate(true);
    }
}

// Degrees per second on the engine's side, radians in Bullet: a half turn a second is 180 here and
// about 3.14 there.
Vec3 PhysicsBodies::angularVelocity(std::uint64_t id) const {
    if (const btRigidBody* rigid = bulletBody(id)) {
        return glm::degrees(toGlm(rigid->getAngularVelocity()));
    }
    auto found = states_.find(id);
    return found != states_.end() ? found->second.angularVelocity : Vec3(0.0f);
}

void PhysicsBodies::setAngularVelocity(std::uint64_t id, Vec3 degreesPerSecond) {
    auto found = states_.find(id);
    if (found == states_.end()) {
        return;
    }
    found->second.angularVelocity = degreesPerSecond;
    if (btRigidBody* rigid = bulletBody(id)) {
        rigid->setAngularVelocity(toBullet(glm::radians(degreesPerSecond)) * rigid->getAngularFactor());
        rigid->activate(true);
    }
}

// Adds up until the next step, which applies the sum once: 5 and then 3 along one axis act as 8.
// The sum lives in the state, so it also survives a remake of the Bullet body in between.
void PhysicsBodies::queueForce(std::uint64_t id, Vec3 force) {
    if (auto found = states_.find(id); found != states_.end()) {
        found->second.pendingForce += force;
    }
}

bool PhysicsBodies::hasBulletBody(std::uint64_t id) const {
    return bulletBody(id) != nullptr;
}

// False without a Bullet body, and for kinematic bodies, which makeBody() keeps from falling
// asleep.
bool PhysicsBodies::isSleeping(std::uint64_t id) const {
    const btRigidBody* rigid = bulletBody(id);
    return rigid && !rigid->isActive();
}

void PhysicsBodies::wakeUp(std::uint64_t id) {
    if (btRigidBody* rigid = bulletBody(id)) {
        rigid->activate(true);
    }
}

void PhysicsBodies::applySettings(std::uint64_t id) {
    auto found = records_.find(id);
    if (found != records_.end() && found->second->kind == PhysicsRecord::Kind::Body) {
        applySettings(*found->second);
    }
}

// Passes on the settings that Bullet can change on a living body. Mass and the kinematic switch
// are not among them: they are built in, so matches() makes a change there remake the body.
void PhysicsBodies::applySettings(PhysicsRecord& record) {
    const RigidbodySettings& settings = record.body->settings();
    auto& rigid = static_cast<btRigidBody&>(*record.object);
    auto free = [&](std::uint8_t flag) { return settings.constraints.has(flag) ? 0.0f : 1.0f; };
    using C = RigidbodyConstraints;
    // A factor of zero cancels forces and impulses along that axis; a free axis has one.
    rigid.setLinearFactor(
        btVector3(free(C::FreezePositionX), free(C::FreezePositionY), free(C::FreezePositionZ)));
    rigid.setAngularFactor(
        btVector3(free(C::FreezeRotationX), free(C::FreezeRotationY), free(C::FreezeRotationZ)));
    // Drag is applied by step() itself, with its own formula.
    rigid.setDamping(0.0f, 0.0f);
    // Both parts are needed: the flag keeps the world from handing the body its own gravity, and
    // setGravity() changes what the body carries now.
    if (settings.useGravity) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(toBullet(kGravity));
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    // A body asleep would otherwise not notice that gravity came back or an axis was freed.
    rigid.activate(true);
}

// Counts kinematic bodies and those without colliders too.
int PhysicsBodies::bodyCount() const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(), [](const auto& entry) {
        return entry.second->kind == PhysicsRecord::Kind::Body;
    }));
}

// The order matters. Take-offs are read from contacts, which vanish once objects are erased;
// landings sweep through the world, so every new object must be in it first. Records that match
// are left alone, with their contacts and their sleep.
void PhysicsBodies::rebuild(const std::vector<Rigidbody*>& bodies,
                            const std::vector<ColliderPlacement>& colliders, const LayerTable& layers) {
    Wanted wanted = wantedRecords(bodies, colliders);
    noteTakeOffs(wanted);
    const bool erasedUnwanted = eraseUnwanted(wanted);
    const Remade remade = remakeChanged(std::move(wanted), layers);
    landRemadeBodies(remade.landing);
    rebalanceAfterArrivals(remade.made);
    // A body resting on something that went, or changed, must notice.
    if (erasedUnwanted || remade.erased) {
        wakeDynamicBodies();
    }
}

// Mass and the kinematic switch are compared for bodies only, as a fixed collider has no body to
// ask. The body pointer is compared for all kinds, so a trigger that now rides on another body is
// remade.
bool PhysicsBodies::WantedRecord::matches(const PhysicsRecord& record) const {
    const bool sameBody = kind != PhysicsRecord::Kind::Body ||
                          (record.kinematic == body->isKinematic() && record.mass == body->mass());
    return record.kind == kind && record.body == body && sameBody && samePieces(record.pieces, pieces);
}

PhysicsBodies::Wanted PhysicsBodies::wantedRecords(const std::vector<Rigidbody*>& bodies,
                                                   const std::vector<ColliderPlacement>& colliders) {
    // One map holds body and collider ids together, so an id must stand for one thing only. Bodies
    // are entered first: each gets a record even without colliders, and solid colliders then find
    // the entry to join. A collider's body must therefore be in `bodies`, as only the first loop
    // sets the entry's kind and body.
    Wanted wanted;
    for (Rigidbody* body : bodies) {
        wanted[body->physicsId()] = WantedRecord{PhysicsRecord::Kind::Body, body, {}};
    }
    for (const ColliderPlacement& placement : colliders) {
        Collider& collider = *placement.collider;
        if (collider.isTrigger()) {
            // A trigger gets a record of its own even on a body: it gives no contact response
            // while the body's solids do, and Bullet sets that for a whole object. It is placed by
            // its collider's transform, not the body's.
            wanted[collider.physicsId()] =
                WantedRecord{PhysicsRecord::Kind::Trigger, placement.body, {pieceOf(collider, nullptr)}};
        } else if (placement.body) {
            wanted[placement.body->physicsId()].pieces.push_back(
                pieceOf(collider, &placement.body->transform()));
        } else {
            wanted[collider.physicsId()] =
                WantedRecord{PhysicsRecord::Kind::Fixed, nullptr, {pieceOf(collider, nullptr)}};
        }
    }
    return wanted;
}

void PhysicsBodies::noteTakeOffs(const Wanted& wanted) {
    // A body about to lose its last collider notes what it touches before anything is remade.
    for (const auto& [key, want] : wanted) {
        if (want.kind != PhysicsRecord::Kind::Body || !want.pieces.empty()) {
            continue;
        }
        auto existing = records_.find(key);
        // A body that already has no pieces is skipped, so rebuilds during its way do not
        // overwrite the place where it took off.
        if (existing != records_.end() && existing->second->kind == PhysicsRecord::Kind::Body &&
            !existing->second->pieces.empty()) {
            landings_.takeOff(key, *existing->second, *dispatcher_);
        }
    }
}

// The next iterator is taken before the erase, which makes the current one invalid.
bool PhysicsBodies::eraseUnwanted(const Wanted& wanted) {
    bool erased = false;
    for (auto it = records_.begin(); it != records_.end();) {
        auto next = std::next(it);
        if (!wanted.contains(it->first)) {
            landings_.forget(it->first);
            erase(it);
            erased = true;
        }
        it = next;
    }
    return erased;
}

// Takes the map by value because the pieces are moved out of it into the new records.
PhysicsBodies::Remade PhysicsBodies::remakeChanged(Wanted wanted, const LayerTable& layers) {
    Remade remade;
    for (auto& [key, want] : wanted) {
        auto existing = records_.find(key);
        if (existing != records_.end()) {
            if (want.matches(*existing->second)) {
                continue;
            }
            // The old record goes before the new one comes: erase() saves the velocities that
            // insert() reads back, so a body whose mass changes keeps its speed.
            erase(existing);
            remade.erased = true;
        }
        ++remade.made;
        if (want.kind == PhysicsRecord::Kind::Body) {
            if (!want.pieces.empty()) {
                // Any remade body with colliders is listed, not just those that lost theirs;
                // land() returns nothing for a body without a noted take-off.
                remade.landing.push_back(key);
            }
            insert(key, makeBody(*want.body, std::move(want.pieces)), layers);
        } else {
            // Triggers and fixed colliders are entered with exactly one piece, so there is a front
            // to take.
            insert(key, makeSingle(want.kind, want.body, std::move(want.pieces.front())), layers);
        }
    }
    return remade;
}

void PhysicsBodies::landRemadeBodies(const std::vector<std::uint64_t>& landing) {
    // Once everything is in place: a body that got its colliders back comes back where they would
    // first have met a solid on its way (see landing.h), not wherever Bullet pushes it out.
    for (std::uint64_t key : landing) {
        // The key was inserted by remakeChanged() just before, so the lookup does not create an
        // empty record.
        PhysicsRecord& record = *records_[key];
        if (const std::optional<Vec3> at = landings_.land(key, record, *world_, *filter_)) {
            record.body->transform().setPosition(*at);
            // Brings Bullet along at once, so that the next body to land is swept against this
            // one's new place.
            place(record);
        }
    }
}

void PhysicsBodies::rebalanceAfterArrivals(int made) {
    // Bullet's tree grows lopsided when many objects arrive at once (a level being loaded), and the
    // sphere queries and the step walk it every frame: rebalance it then.
    if (made > kRebalanceAfter) {
        broadphase_->optimize();
    }
}

void PhysicsBodies::wakeDynamicBodies() {
    for (auto& [key, record] : records_) {
        if (record->isDynamicBody()) {
            record->object->activate(true);
        }
    }
}

// Builds a body around its centre of mass, because Bullet turns an object about its origin. The
// children are therefore shifted by that centre, and place() and writeBack() convert between it
// and the object's position.
std::unique_ptr<PhysicsRecord> PhysicsBodies::makeBody(Rigidbody& body, std::vector<PhysicsPiece> pieces) {
    auto record = std::make_unique<PhysicsRecord>();
    record->kind = PhysicsRecord::Kind::Body;
    record->body = &body;
    record->kinematic = body.isKinematic();
    record->mass = body.mass();
    record->pieces = std::move(pieces);
    record->centerOfMass = centerOfMass(record->pieces);

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(record->pieces.size()));
    // The starting value caps the size at 1, and is what a body without pieces gets.
    float smallestSize = 1.0f;
    for (const PhysicsPiece& piece : record->pieces) {
        auto child = makeShape(piece.shape);
        // The compound keeps only a raw pointer to the child; the record's list of shapes owns it
        // and must live as long as the Bullet object.
        compound->addChildShape(toBullet(piece.localPosition - record->centerOfMass, piece.localRotation),
                                child.get());
        btVector3 aabbMin;
        btVector3 aabbMax;
        child->getAabb(btTransform::getIdentity(), aabbMin, aabbMax);
        const btVector3 extent = aabbMax - aabbMin;
        smallestSize = std::min(smallestSize, static_cast<float>(extent[extent.minAxis()]));
        record->shapes.push_back(std::move(child));
    }
    // Most bodies are one solid turned as their object is: Bullet meets a bare solid much faster than
    // a compound of one.
    const bool bare = record->pieces.size() == 1 && std::abs(glm::dot(record->pieces.front().localRotation,
                                                                      Quat(1, 0, 0, 0))) > 1.0f - 1e-6f;
    // With a single piece the centre of mass is that piece's centre, so the child's offset is zero
    // and, unturned, the bare shape lies exactly where the compound would put it.
    btCollisionShape* shape = bare ? record->shapes.front().get() : compound.get();

    // Zero tells Bullet that nothing can push the body.
    const float mass = record->kinematic ? 0.0f : std::max(body.mass(), kSmallestMass);
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (!record->kinematic) {
        if (record->pieces.empty()) {
            // An empty compound has no size to derive an inertia from, and Bullet reads zero
            // inertia as a body that cannot be turned. A mass of 2 gets 0.2 about each axis.
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
        } else {
            shape->calculateLocalInertia(mass, inertia);
        }
    }
    // No motion state is given, so the object's world transform is the one pose to use: place()
    // writes it and writeBack() reads it.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_friction = kFriction;
    auto rigid = std::make_unique<btRigidBody>(info);
    // Kept even when the bare shape is used; moving the pointer does not move the shape, so the
    // body's pointer to it stays good.
    record->shapes.push_back(std::move(compound));
    if (record->kinematic) {
        rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Fast small bodies (the mouse) must not pass through thin walls between two steps.
        rigid->setCcdMotionThreshold(0.5f * smallestSize);
        // For a plate 0.04 thick the sweep starts at a motion of 0.02 in one step, with a sphere
        // of radius 0.016 that fits inside the plate.
        rigid->setCcdSweptSphereRadius(0.4f * smallestSize);
    }
    record->object = std::move(rigid);
    return record;
}

std::unique_ptr<PhysicsRecord> PhysicsBodies::makeSingle(PhysicsRecord::Kind kind, Rigidbody* rider,
                                                         PhysicsPiece piece) {
    auto record = std::make_unique<PhysicsRecord>();
    record->kind = kind;
    record->body = rider;
    record->shapes.push_back(makeShape(piece.shape));
    // Moved only after makeShape() has read the shape from it.
    record->pieces.push_back(std::move(piece));
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(record->shapes.front().get());
    object->setFriction(kFriction);
    int flags = kind == PhysicsRecord::Kind::Trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    // An object on a body moves with it and is kinematic to Bullet; one without is static.
    flags |= rider ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    // Fixed objects stay asleep: Bullet then leaves their bounds alone until they are moved.
    object->setActivationState(rider ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    record->object = std::move(object);
    return record;
}

void PhysicsBodies::insert(std::uint64_t key, std::unique_ptr<PhysicsRecord> record,
                           const LayerTable& layers) {
    PhysicsRecord& added = *record;
    btCollisionObject& object = *added.object;
    // The record lives on the heap, so this address stays good when the map takes it over. It must
    // be set before the object joins the world, whose pair filter reads it.
    object.setUserPointer(&added);
    records_[key] = std::move(record);
    (added.isFixed() ? fixedChanged_ : movingChanged_) = true;
    // Placed before it is added, so that Bullet computes its first bounds at the right spot. The
    // change flag is already up by then, so place() does not also list a new fixed record as
    // moved.
    place(added);
    int group = 0;
    int mask = 0;
    filterOf(added.pieces, layers, group, mask);
    if (added.kind == PhysicsRecord::Kind::Body) {
        world_->addRigidBody(static_cast<btRigidBody*>(&object), group, mask);
        // Comes after addRigidBody(), which hands a body the world's gravity and would undo a
        // body's own setting.
        applySettings(added);
        // It goes on as the body it replaces left off, or as the file says it starts.
        const BodyState state = states_[key];
        // Goes through the setters so that frozen axes are cut out again; the lookup above has
        // made sure that a state exists for them to find.
        setVelocity(key, state.velocity);
        setAngularVelocity(key, state.angularVelocity);
    } else {
        world_->addCollisionObject(&object, group, mask);
    }
}

// Every removal goes through here. Cached lists and the fixed tree may still point at the record;
// the flags raised below have them rebuilt before they are read again.
void PhysicsBodies::erase(std::map<std::uint64_t, std::unique_ptr<PhysicsRecord>>::iterator at) {
    PhysicsRecord& record = *at->second;
    // The motions may name the object that goes; the next step makes new ones.
    motions_.clear();
    if (record.kind == PhysicsRecord::Kind::Body) {
        // Joints refer to the Bullet body, so they go while it is still there.
        dropJointsOn(at->first);
        auto& rigid = static_cast<btRigidBody&>(*record.object);
        // The next body made for it starts where this one stopped.
        if (auto state = states_.find(at->first); state != states_.end()) {
            state->second.velocity = toGlm(rigid.getLinearVelocity());
            state->second.angularVelocity = glm::degrees(toGlm(rigid.getAngularVelocity()));
        }
        world_->removeRigidBody(&rigid);
    } else {
        world_->removeCollisionObject(record.object.get());
    }
    (record.isFixed() ? fixedChanged_ : movingChanged_) = true;
    ++queryVersion_;
    // Destroys the record along with its object and shapes, so nothing may use `record` or `at`
    // after this.
    records_.erase(at);
}

// Takes the whole Bullet object, even if the collider was one of several on a body; the next
// rebuild makes it again from those that remain.
void PhysicsBodies::forget(const Collider& collider) {
    for (auto it = records_.begin(); it != records_.end();) {
        auto next = std::next(it);
        const auto& pieces = it->second->pieces;
        if (std::any_of(pieces.begin(), pieces.end(),
                        [&](const PhysicsPiece& p) { return p.collider == &collider; })) {
            erase(it);
        }
        it = next;
    }
}

// Also takes the triggers riding on the body, since their records point to it as well.
void PhysicsBodies::forget(const Rigidbody& body) {
    for (auto it = records_.begin(); it != records_.end();) {
        auto next = std::next(it);
        if (it->second->body == &body) {
            erase(it);
        }
        it = next;
    }
}

// Carries a pose from the scene into Bullet; writeBack() goes the other way. A body's Bullet
// origin is its centre of mass: at (1, 0, 0), turned 90 degrees about y with the centre at local
// (0, 0, 1), it comes to (2, 0, 0). Other records are centred on their shape's offset.
void PhysicsBodies::place(PhysicsRecord& record) {
    const Transform& placer = record.placer().transform();
    const Quat rotation = placer.rotation();
    const Vec3 position = record.kind == PhysicsRecord::Kind::Body
                              ? placer.position() + rotation * record.centerOfMass
                              : placer.position() + rotation * record.pieces.front().shape.offset;
    btCollisionObject& object = *record.object;
    object.setWorldTransform(toBullet(position, rotation));
    // Bullet works out a kinematic body's velocity from where it was to where it is now, so only its
    // first placing also sets where it was.
    const bool firstPlacing = record.poseVersion == ~std::uint64_t{0};
    if (!record.kinematic || firstPlacing) {
        object.setInterpolationWorldTransform(object.getWorldTransform());
    }
    if (record.isDynamicBody()) {
        object.activate(true);
    }
    // insert() places an object before adding it, when it has no bounds in the tree to update yet.
    if (object.getBroadphaseHandle()) {
        world_->updateSingleAabb(&object);
    }
    // Remembers which pose Bullet now has, so followTransforms() leaves the record alone until the
    // transform changes again.
    record.poseVersion = placer.worldPoseVersion();
    record.refreshWorldPoses();
    ++queryVersion_;
    // A fixed solid moved by code keeps its place in the tree, whose boxes follow it at the next query.
    if (record.isFixed() && !fixedChanged_ && !record.awaitingRefit) {
        // Lists a record once, however often it moves before the next query.
        record.awaitingRefit = true;
        movedFixed_.push_back(&record);
    }
}

// Brings the tree up to date when it is asked for, not at each change. Added or removed records
// need a full build; records that merely moved need their leaves updated and one refit for all of
// them together.
const FixedRayTree& PhysicsBodies::fixedTree() {
    if (fixedChanged_) {
        fixedRecords_.clear();
        for (auto& [key, record] : records_) {
            if (record->isFixed()) {
                record->awaitingRefit = false;
                fixedRecords_.push_back(record.get());
            }
        }
        fixedTree_.build(fixedRecords_);
        // Cleared without being read, because it may still name records that were erased.
        movedFixed_.clear();
        fixedChanged_ = false;
    } else if (!movedFixed_.empty()) {
        for (PhysicsRecord* record : movedFixed_) {
            fixedTree_.update(*record, record->treeLeaf);
            record->awaitingRefit = false;
        }
        movedFixed_.clear();
        fixedTree_.refit();
    }
    return fixedTree_;
}

// What the fixed tree leaves out, except bodies without colliders, which have nothing to hit. The
// list is made again only after a record came or went; moving does not change who is in it.
const std::vector<const PhysicsRecord*>& PhysicsBodies::movingRecords() {
    if (movingChanged_) {
        moving_.clear();
        for (const auto& [key, record] : records_) {
            if (!record->isFixed() && !record->pieces.empty()) {
                moving_.push_back(record.get());
            }
        }
        movingChanged_ = false;
    }
    return moving_;
}

// Call this before stepping or querying when code may have moved objects; records whose pose
// version is unchanged cost one comparison.
void PhysicsBodies::followTransforms() {
    for (auto& [key, record] : records_) {
        if (record->placer().transform().worldPoseVersion() != record->poseVersion) {
            place(*record);
        }
    }
}

// Advances the world by one step of the given length. Drag and forces go in first, then the
// starting poses are noted, Bullet steps, and the results go back to the transforms. The end poses
// are read last, after the second pass has put carried bodies right.
void PhysicsBodies::step(float seconds) {
    for (auto& [key, record] : records_) {
        if (!record->isDynamicBody()) {
            if (record->kind == PhysicsRecord::Kind::Body) {
                // A force queued on a kinematic body is dropped, or it would pile up and strike
                // all at once when the body turns dynamic.
                states_[key].pendingForce = Vec3(0.0f);
            }
            continue;
        }
        const RigidbodySettings& settings = record->body->settings();
        auto& rigid = static_cast<btRigidBody&>(*record->object);
        if (rigid.isActive()) {
            // Dividing, rather than subtracting a share, means that strong drag slows a body but
            // cannot reverse it: a speed of 10 with drag 2 over 0.02 s becomes 10 / 1.04, about
            // 9.6.
            rigid.setLinearVelocity(rigid.getLinearVelocity() / (1.0f + settings.drag * seconds));
            rigid.setAngularVelocity(rigid.getAngularVelocity() / (1.0f + settings.angularDrag * seconds));
        }
        Vec3& pendingForce = states_[key].pendingForce;
        if (pendingForce != Vec3(0.0f)) {
            // A sleeping body is not moved by forces, so it is woken before this one is applied.
            rigid.activate(true);
            rigid.applyCentralForce(toBullet(pendingForce));
            pendingForce = Vec3(0.0f);
        }
    }
    motions_.clear();
    for (auto& [key, record] : records_) {
        // Only bodies awake before the step are noted; one that is woken during it has no entry,
        // and lastMotion() gives null for it.
        if (record->isDynamicBody() && record->object->isActive()) {
            const Transform& transform = record->body->transform();
            motions_.push_back({&record->body->object(), transform.position(), transform.rotation()});
        }
    }
    // With the fixed step equal to the time passed, Bullet takes one substep of the full length
    // and leaves no remainder to interpolate.
    world_->stepSimulation(seconds, 1, seconds);
    for (auto& [key, record] : records_) {
        if (record->isDynamicBody() && record->object->isActive()) {
            writeBack(*record);
        }
    }
    // A body below another moves with it in the hierarchy; only code may carry it along like that,
    // so one that the step moved as a side effect is put back where Bullet has it.
    for (auto& [key, record] : records_) {
        if (record->isDynamicBody() &&
            record->placer().transform().worldPoseVersion() != record->poseVersion) {
            writeBack(*record);
        }
    }
    for (StepMotion& motion : motions_) {
        const Transform& transform = motion.object->transform();
        motion.toPosition = transform.position();
        motion.toRotation = transform.rotation();
        motion.version = transform.worldPoseVersion();
    }
    // Sorted by address so that lastMotion() can search by halves.
    std::sort(motions_.begin(), motions_.end(),
              [](const StepMotion& a, const StepMotion& b) { return a.object < b.object; });
}

namespace {

bool isFinite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// One NaN or infinity in the position or the turn is enough to fail.
bool isFinite(const btTransform& pose) {
    const btQuaternion turn = pose.getRotation();
    return isFinite(pose.getOrigin()) && std::isfinite(turn.x()) && std::isfinite(turn.y()) &&
           std::isfinite(turn.z()) && std::isfinite(turn.w());
}

}  // namespace

namespace {
/// The lowest point of a body's solids, or its centre when it has none: a tall body is caught when its
/// foot crosses the net, not once its middle has followed it down.
float lowestPoint(const btRigidBody& rigid) {
    // Without proper bounds, where low is not below or equal to high, the centre alone decides.
    const float centre = rigid.getWorldTransform().getOrigin().y();
    btVector3 low;
    btVector3 high;
    rigid.getAabb(low, high);
    return low.y() <= high.y() ? std::min(centre, static_cast<float>(low.y())) : centre;
}
}  // namespace

// Stops dynamic bodies that fell below `height` or whose numbers broke down, and adds them to
// `caught`, which is not emptied first. A body that merely fell is left where it is, at rest, for
// the caller to deal with.
void PhysicsBodies::catchStrays(float height, std::vector<Rigidbody*>& caught) {
    for (auto& [key, record] : records_) {
        if (!record->isDynamicBody()) {
            continue;
        }
        auto& rigid = static_cast<btRigidBody&>(*record->object);
        const bool finite = isFinite(rigid.getWorldTransform()) && isFinite(rigid.getLinearVelocity()) &&
                            isFinite(rigid.getAngularVelocity());
        // With the net at 0, a body whose centre is at 0.5 but whose foot is at -0.1 is caught.
        if (finite && lowestPoint(rigid) >= height) {
            continue;
        }
        if (!finite) {
            // Where it was before the step, the last pose that was a number.
            Transform& transform = record->body->transform();
            if (const StepMotion* motion = lastMotion(record->body->object())) {
                transform.setPosition(motion->fromPosition);
                transform.setRotation(motion->fromRotation);
            }
            // Overwrites the broken pose in Bullet with the transform's. If no motion was noted,
            // that is the pose the transform already has.
            place(*record);
        }
        rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        // Clears the queued force as well, so the next step does not send the body off again.
        states_[key] = BodyState{};
        caught.push_back(record->body);
    }
}

// Depends on the order by address that step() leaves behind. The pointer holds until the next step
// or until a record is erased, as both clear the list.
const PhysicsBodies::StepMotion* PhysicsBodies::lastMotion(const SceneObject& object) const {
    auto found = std::lower_bound(
        motions_.begin(), motions_.end(), &object,
        [](const StepMotion& motion, const SceneObject* key) { return motion.object < key; });
    return found != motions_.end() && found->object == &object ? &*found : nullptr;
}

// Undoes the shift that place() adds: a centre of mass at (2, 0, 0) that lies (1, 0, 0) from the
// object in world axes puts the object at (1, 0, 0).
void PhysicsBodies::writeBack(PhysicsRecord& record) {
    const btTransform& pose = record.object->getWorldTransform();
    const Quat rotation = toGlm(pose.getRotation());
    Transform& transform = record.body->transform();
    transform.setPosition(toGlm(pose.getOrigin()) - rotation * record.centerOfMass);
    transform.setRotation(rotation);
    // Taken after both setters, which change the version; otherwise followTransforms() would take
    // Bullet's own result for a move by code, place the body again and keep it from falling
    // asleep.
    record.poseVersion = transform.worldPoseVersion();
    record.refreshWorldPoses();
    ++queryVersion_;
}

}  // namespace scurry
