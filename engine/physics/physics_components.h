#pragma once

#include "engine/assets/component_registry.h"
#include "engine/physics/rigidbody.h"

namespace scurry {

/// Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, HingeJoint and ConeTwistJoint with their
/// file fields.
void registerPhysicsComponents(ComponentRegistry& registry);

/// Constraints in files: a list of names, e.g. ["FreezeRotation", "FreezePositionY"].
template <>
struct FieldCodec<RigidbodyConstraints> {
    static bool read(const Json& value, RigidbodyConstraints& out, const FieldContext& context,
                     std::string& error);
    static std::string kind() { return "list of names"; }
    static std::string show(RigidbodyConstraints constraints);
};

}  // namespace scurry
