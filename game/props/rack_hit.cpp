#include "game/props/rack_hit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/component_registry.h"
#include "engine/core/contact.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/common/sound_cue.h"
#include "game/common/stunnable.h"
#include "game/props/stun_step.h"

namespace scurry::game {

namespace {
/// How fast the knocked rack is turned about its forward axis (unit: degrees per second).
constexpr float kTiltRate = 100.0f;
/// How long it is turned before it is let go (unit: s).
constexpr float kTiltSeconds = 0.5f;
/// How much lower than it stood the turn may take the rack's solid (unit: m).
constexpr float kSinkAllowed = 0.002f;

/// The lowest point of the solid colliders on the rack's own object, or +infinity without any.
float lowestPoint(const SceneObject& rack) {
    float lowest = std::numeric_limits<float>::infinity();
    // Walked in place: the tilt asks every frame, and a frame of play allocates nothing.
    for (const auto& component : rack.components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (!collider || !collider->enabled() || collider->isTrigger()) {
            continue;
        }
        const WorldBox box = worldBoxOf(*collider);
        const Mat4 turn = glm::mat4_cast(box.rotation);
        float reach = 0.0f;
        for (int axis = 0; axis < 3; ++axis) {
            reach += std::abs(turn[axis].y) * box.halfExtents[axis];
        }
        lowest = std::min(lowest, box.center.y - reach);
    }
    return lowest;
}

/// Whether a fixed solid (a wall, a piece of the room) lies between the middle of one of the rack's
/// solids and one of its corners: the turn has carried it into that solid.
bool meetsTheRoom(const SceneObject& rack, PhysicsWorld& physics) {
    // Short of the corners, so that the floor the rack stands on is never met.
    constexpr float kReach = 0.97f;
    for (const auto& component : rack.components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (!collider || !collider->enabled() || collider->isTrigger()) {
            continue;
        }
        const WorldBox box = worldBoxOf(*collider);
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 side((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
            const Vec3 way = box.rotation * (side * box.halfExtents) * kReach;
            RaycastHit hit;
            // Every layer: the walls' guards above them are on the one that rays leave out by default.
            if (physics.raycast(box.center, way, hit, glm::length(way), LayerMask::everything(),
                                QueryTriggers::Ignore) &&
                !hit.rigidbody) {
                return true;
            }
        }
    }
    return false;
}
}  // namespace

void RackHit::registerType(ComponentRegistry& registry) {
    registry.add<RackHit>("RackHit", "Props")
        .summary(
            "a rack that the mouse or a cat tips over once, turning it about its own forward axis for 0.5 s "
            "before it falls; needs a `Rigidbody` on its own object")
        .field("topple", &RackHit::topple, "played as the rack starts to tip; none: silent");
}

void RackHit::onContactBegin(const Contact& contact) {
    if (hitActive && (contact.otherHasTag("cat") || contact.otherHasTag("mouse"))) {
        Rigidbody* body = require(getComponent<Rigidbody>(), "a rigid body");
        if (!body) {
            return;
        }
        body->setKinematic(true);
        hitActive = false;
        rot();
    }
    if (Stunnable* cat = catToStun(*this, contact)) {
        cat->_stuning();
    }
}

Routine RackHit::rot() {
    log().info("rottt");
    playCue(*this, topple);
    const float stoodAt = lowestPoint(object());
    float elapsed = 0.0f;
    do {
        const float step = engine().time().deltaTime;
        elapsed += step;
        tilt(kTiltRate * step, stoodAt);
        co_await nextFrame();
    } while (elapsed < kTiltSeconds);
    Rigidbody* body = require(getComponent<Rigidbody>(), "a rigid body");
    if (!body) {
        co_return;
    }
    body->setKinematic(false);
    // Leaning on the wall it met, it stays there as part of that wall: those who walk turn away from
    // it as from the wall, rather than push at it for ever.
    if (metTheRoom_) {
        object().setTag("wall");
    }
}

void RackHit::tilt(float degrees, float lowestAllowed) {
    const Quat before = transform().localRotation();
    transform().rotate(Vec3(0.0f, 0.0f, 1.0f), degrees, Space::Self);
    // An upright rack turns about the edge it stands on, and nothing of it goes lower. One that already
    // leans or lies (another rack fell on it) would be turned into the floor, and one by a wall would
    // be turned into the wall; let go there, it would be thrown out through the floor or the wall. It
    // stays as it is.
    if (lowestPoint(object()) < lowestAllowed - kSinkAllowed) {
        transform().setLocalRotation(before);
        return;
    }
    PhysicsWorld* physics = PhysicsWorld::of(engine());
    if (physics && meetsTheRoom(object(), *physics)) {
        transform().setLocalRotation(before);
        metTheRoom_ = true;
    }
}

}  // namespace scurry::game
