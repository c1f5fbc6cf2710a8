#include "engine/physics/physics_components.h"

#include <array>
#include <utility>

#include "engine/physics/collider.h"

namespace scurry {

namespace {

using C = RigidbodyConstraints;
constexpr std::array<std::pair<const char*, std::uint8_t>, 9> kConstraintNames{{
    {"FreezePositionX", C::FreezePositionX},
    {"FreezePositionY", C::FreezePositionY},
    {"FreezePositionZ", C::FreezePositionZ},
    {"FreezeRotationX", C::FreezeRotationX},
    {"FreezeRotationY", C::FreezeRotationY},
    {"FreezeRotationZ", C::FreezeRotationZ},
    {"FreezePosition", C::FreezePosition},
    {"FreezeRotation", C::FreezeRotation},
    {"FreezeAll", C::FreezeAll},
}};

}  // namespace

bool FieldCodec<RigidbodyConstraints>::read(const Json& value, RigidbodyConstraints& out,
                                            const FieldContext& /*context*/, std::string& error) {
    if (!value.is_array()) {
        error = "expected a list such as [\"FreezeRotation\"], got " + describeJson(value);
        return false;
    }
    RigidbodyConstraints read;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Json& item = value[i];
        auto known = std::find_if(kConstraintNames.begin(), kConstraintNames.end(), [&](const auto& entry) {
            return item.is_string() && item.get<std::string>() == entry.first;
        });
        if (known == kConstraintNames.end()) {
            error = "item " + std::to_string(i) +
                    ": expected one of FreezePositionX/Y/Z, FreezeRotationX/Y/Z, " +
                    "FreezePosition, FreezeRotation, FreezeAll, got " + describeJson(item);
            return false;
        }
        read.bits |= known->second;
    }
    out = read;
    return true;
}

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass_)
        .field("drag", &Rigidbody::drag_)
        .field("angularDrag", &Rigidbody::angularDrag_)
        .field("useGravity", &Rigidbody::useGravity_)
        .field("isKinematic", &Rigidbody::isKinematic_)
        .field("detectCollisions", &Rigidbody::detectCollisions_)
        .field("constraints", &Rigidbody::constraints_)
        .field("velocity", &Rigidbody::velocity_);
    registry.add<BoxCollider>("BoxCollider")
        .field("center", &BoxCollider::center_)
        .field("isTrigger", &BoxCollider::isTrigger_)
        .field("size", &BoxCollider::size_);
    registry.add<SphereCollider>("SphereCollider")
        .field("center", &SphereCollider::center_)
        .field("isTrigger", &SphereCollider::isTrigger_)
        .field("radius", &SphereCollider::radius_);
    registry.add<CapsuleCollider>("CapsuleCollider")
        .field("center", &CapsuleCollider::center_)
        .field("isTrigger", &CapsuleCollider::isTrigger_)
        .field("radius", &CapsuleCollider::radius_)
        .field("height", &CapsuleCollider::height_)
        .field("direction", &CapsuleCollider::direction_);
}

}  // namespace scurry
