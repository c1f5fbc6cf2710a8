/*
 * Tests a loaded level against a few rules and appends one sentence to the caller's `problems` for
 * each breach found, so a list that has not grown means a pass. The mouse check asks the physics
 * world what overlaps a point and lets RoomSolids decide which of those colliders count; the
 * target and hinge checks just read components. The checks share no state and can run in any
 * order, but the session needs its scene loaded first.
 */
#include "tools/authoring/level_rules.h"

#include <cstdio>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "game/route/direction.h"
#include "game/route/targets.h"
#include "session/game_session.h"
#include "tools/authoring/room_solids.h"

namespace scurry {

namespace {

/// How far round a probed point a solid counts as there (unit: m).
constexpr float kProbeRadius = 0.05f;
/// Where the mouse is probed for solids: at its middle (unit: m above its feet).
constexpr float kMouseMiddle = 0.15f;

// With %g, 1 prints as "1" and 0.25 as "0.25", without trailing zeros.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string vector(Vec3 v) {
    return "(" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + ")";
}

/// The first solid collider on `object` or under it, active or not.
const Collider* solidIn(const SceneObject& object) {
    for (const Collider* collider : object.getComponentsInChildren<Collider>(true)) {
        if (collider->enabled() && !collider->isTrigger()) {
            return collider;
        }
    }
    return nullptr;
}

}  // namespace

const Collider* solidAround(GameSession& session, const RoomSolids& solids, Vec3 at, float height) {
    std::vector<Collider*> touching;
    // The query drops triggers but takes every layer, so the mouse's own colliders can come back;
    // `solids` has to sort them out.
    session.physics().overlapSphere(at + Vec3(0.0f, height, 0.0f), kProbeRadius, touching,
                                    LayerMask::everything(), QueryTriggers::Ignore);
    for (const Collider* collider : touching) {
        if (solids(*collider)) {
            return collider;
        }
    }
    return nullptr;
}

void checkMouse(GameSession& session, const SceneObject& mouse, std::vector<std::string>& problems) {
    const Vec3 scale = mouse.transform().lossyScale();
    // Asked as "not all above 0" so that a NaN part is refused too; "any at or below 0" would let
    // it through.
    if (!(scale.x > 0.0f && scale.y > 0.0f && scale.z > 0.0f)) {
        problems.push_back("the mouse \"Hamster\" is scaled by " + vector(scale) +
                           "; each part of its scale must be above 0");
        return;
    }
    const RoomSolids solids(*session.engine().scene(), &mouse);
    // With the feet at y = 1 the probe spans y = 1.10 to 1.20, which keeps it clear of a floor at
    // foot height.
    if (const Collider* wall = solidAround(session, solids, mouse.transform().position(), kMouseMiddle)) {
        problems.push_back("the mouse \"Hamster\" stands inside " + wall->object().path());
    }
}

void checkTargets(const game::Direction& route, std::vector<std::string>& problems) {
    for (std::size_t i = 0; i < route.Targets.size(); ++i) {
        const SceneObject* target = route.Targets[i].get();
        // An empty slot is passed over but keeps its number: if the first is empty, the next is
        // still "route target 2".
        if (!target) {
            continue;
        }
        const std::string label = "route target " + std::to_string(i + 1) + " (" + target->path() + ")";
        // The route takes the target's first collider for its trigger.
        const Collider* trigger = target->getComponent<Collider>();
        if (!trigger || !trigger->isTrigger()) {
            problems.push_back(label + " has no trigger collider of its own for the mouse to enter");
        }
        if (!target->getComponent<game::Targets>()) {
            problems.push_back(label + " has no Targets to tell the route the mouse is there");
        }
        // Searches below the target as well, so the path reported may be a child's.
        if (const Collider* solid = solidIn(*target)) {
            problems.push_back(label + " holds the solid collider of " + solid->object().path() +
                               ", which the route switches off with the target");
        }
    }
}

void checkHinges(const SceneObject& level, std::vector<std::string>& problems) {
    for (const HingeJoint* hinge : level.getComponentsInChildren<HingeJoint>(true)) {
        // Equal limits pass; 90 to -90 is reported.
        if (hinge->minAngle() > hinge->maxAngle()) {
            problems.push_back("the HingeJoint of " + hinge->object().path() + " turns from " +
                               number(hinge->minAngle()) + " to " + number(hinge->maxAngle()) +
                               " degrees; its minAngle must not be above its maxAngle");
        }
    }
}

}  // namespace scurry
