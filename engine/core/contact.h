#pragma once

#include <string>
#include <string_view>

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

    /// The tag a tag test reads for a contact: that of the object owning the other rigid body, or of
    /// the other collider's own object when it has none.
    const std::string& otherTag() const;
    bool otherHasTag(std::string_view tag) const { return otherTag() == tag; }
};

/// What a trigger volume's components are told when a collider enters it.
struct TriggerEntry {
    /// The entering collider and its own scene object, which is what a tag test reads.
    Collider* collider = nullptr;
    SceneObject* colliderObject = nullptr;

    /// The tag a tag test reads for a trigger entry: that of the entering collider's own object.
    const std::string& otherTag() const;
    bool otherHasTag(std::string_view tag) const { return otherTag() == tag; }
};

}  // namespace scurry
