#pragma once

#include <string>

#include "engine/core/math.h"

namespace scurry {

class SceneObject;
class Collider;
class Rigidbody;

/// What a component is told when its body starts touching another. Describes the other side.
struct Contact {
    /// The other side's collider and its scene object.
    Collider* collider = nullptr;
    SceneObject* colliderObject = nullptr;
    /// The rigid body the other collider belongs to, if any.
    Rigidbody* rigidbody = nullptr;
    /// The object a tag test reads: the one owning the other rigid body, or the collider's own object
    /// when it has none.
    SceneObject* bodyObject = nullptr;
    /// A point of contact in world space.
    Vec3 point{0.0f};
};

/// What a trigger volume's components are told when a collider enters it.
struct TriggerEntry {
    /// The entering collider and its own scene object, which is what a tag test reads.
    Collider* collider = nullptr;
    SceneObject* colliderObject = nullptr;
};

}  // namespace scurry
