/*
 * Describes the physics components to the component registry, field by field, with units, ranges
 * and help texts, and converts rigid body constraints between JSON lists and flags. Each
 * registered field points at a member inside a component's settings struct, so values stored that
 * way bypass the setters and whatever those do. Colliders and joints each add their shared fields
 * through a lambda before their own. One name table serves both directions of the constraint
 * conversion.
 */
#include "engine/physics/physics_components.h"

#include <array>
#include <bit>
#include <utility>

#include "engine/physics/collider.h"
#include "engine/physics/joint.h"

namespace scurry {

namespace {

using C = RigidbodyConstraints;
// The single axes stand before the groups, and show() lists names in this order. A new name is
// read and shown from here, but the error text in read() spells the choices out by hand and must
// be kept in step.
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

// Joins the flags of the listed names with a bitwise or, so order and repeats make no difference,
// and a group may stand beside one of its own axes. An empty list is valid and adds no flag.
bool FieldCodec<RigidbodyConstraints>::read(const Json& value, RigidbodyConstraints& out,
                                            const FieldContext& /*context*/, std::string& error) {
    if (!value.is_array()) {
        error = "expected a list such as [\"FreezeRotation\"], got " + describeJson(value);
        return false;
    }
    RigidbodyConstraints read;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Json& item = value[i];
        // The type is tested before the text is fetched, so a number or a nested list simply
        // matches no name and ends in the error below.
        auto known = std::find_if(kConstraintNames.begin(), kConstraintNames.end(), [&](const auto& entry) {
            return item.is_string() && item.get<std::string>() == entry.first;
        });
        if (known == kConstraintNames.end()) {
            // Items count from 0: a bad second entry is reported as item 1.
            error = "item " + std::to_string(i) +
                    ": expected one of FreezePositionX/Y/Z, FreezeRotationX/Y/Z, " +
                    "FreezePosition, FreezeRotation, FreezeAll, got " + describeJson(item);
            return false;
        }
        read.bits |= known->second;
    }
    // Assigned only once every item is known, so a failed read leaves the caller's value as it
    // was.
    out = read;
    return true;
}

// Builds the list from single flags, so constraints read from FreezePosition come out as its three
// axes, X, Y, then Z.
std::string FieldCodec<RigidbodyConstraints>::show(RigidbodyConstraints constraints) {
    std::string text;
    for (const auto& [name, flag] : kConstraintNames) {
        // The single axes only: the groups are written as their axes.
        if (std::popcount(flag) == 1 && constraints.has(flag)) {
            // The opening bracket comes with the first name, so text that is still empty at the
            // end means no flag was set, and only other text gets a closing bracket.
            text += (text.empty() ? "[" : ", ") + std::string("`") + name + "`";
        }
    }
    return text.empty() ? "none" : text + "]";
}

// Collider, Joint and their subclasses here name this function as a friend, which is what lets it,
// and the lambdas inside it, take pointers to their private members.
void registerPhysicsComponents(ComponentRegistry& registry) {
    // The fields every kind of collider has.
    auto colliderFields = [](auto builder) {
        // Takes whichever builder it is given and returns it, so the caller can go on chaining. A
        // unit or range belongs to the field named just before it; as isTrigger comes last here,
        // the caller has to open with a field of its own.
        return builder
            .field("center", &Collider::settings_, &ColliderSettings::center,
                   "in the object's space, scaled with it")
            .unit("m")
            .field("isTrigger", &Collider::settings_, &ColliderSettings::isTrigger,
                   "reports what enters it and stops nothing");
    };
    // By the rule in the drag text, drag 1 divides the velocity by 1.02 each step, which leaves
    // about 37 percent of it after 50 steps, or one second.
    registry.add<Rigidbody>("Rigidbody", "Physics")
        .field("mass", &Rigidbody::settings_, &RigidbodySettings::mass,
               "of the whole body, with the colliders it gathers")
        .unit("kg")
        .within(kLightestMass, kHeaviestMass)
        .field("drag", &Rigidbody::settings_, &RigidbodySettings::drag,
               "each 0.02 s step the velocity is divided by 1 + drag × 0.02")
        .unit("1/s")
        .within(0, kMostDrag)
        .field("angularDrag", &Rigidbody::settings_, &RigidbodySettings::angularDrag, "the same for turning")
        .unit("1/s")
        .within(0, kMostDrag)
        .field("useGravity", &Rigidbody::settings_, &RigidbodySettings::useGravity, "falls at 9.81 m/s²")
        .field("isKinematic", &Rigidbody::settings_, &RigidbodySettings::isKinematic,
               "follows its transform, pushes dynamic bodies, is pushed by nothing")
        .field("detectCollisions", &Rigidbody::settings_, &RigidbodySettings::detectCollisions,
               "false: its colliders touch nothing and queries miss them; the body still moves")
        .field("constraints", &Rigidbody::settings_, &RigidbodySettings::constraints,
               "axes it may not move along or turn about, in world space: `FreezePositionX`, `…Y`, `…Z`, "
               "`FreezeRotationX`, `…Y`, `…Z`, `FreezePosition`, `FreezeRotation`, `FreezeAll`")
        .field("velocity", &Rigidbody::settings_, &RigidbodySettings::velocity, "at the start, along each axis")
        .unit("m/s")
        .within(-kFastestSpeed, kFastestSpeed)
        .field("angularVelocity", &Rigidbody::settings_, &RigidbodySettings::angularVelocity,
               "about the world's axes, at the start")
        .unit("degrees/s");
    // The range holds for the size as written, before BoxCollider::shape multiplies it by the
    // object's scale, so the solid itself may end up outside it. The same goes for the sphere and
    // the capsule below.
    colliderFields(registry.add<BoxCollider>("BoxCollider", "Physics"))
        .field("size", &BoxCollider::box_, &BoxColliderSettings::size, "scaled with the object")
        .unit("m")
        .within(kSmallestSolid, kLargestSolid);
    colliderFields(registry.add<SphereCollider>("SphereCollider", "Physics"))
        .field("radius", &SphereCollider::sphere_, &SphereColliderSettings::radius,
               "scaled by the object's largest scale")
        .unit("m")
        .within(kSmallestSolid, kLargestSolid);
    // No range is given for direction; CapsuleCollider::shape clamps it, so 5 lies along z. Radius
    // and height are bounded separately, and a height below twice the radius, once both are
    // scaled, gives a sphere.
    colliderFields(registry.add<CapsuleCollider>("CapsuleCollider", "Physics"))
        .field("radius", &CapsuleCollider::capsule_, &CapsuleColliderSettings::radius,
               "scaled by the largest scale across its axis")
        .unit("m")
        .within(kSmallestSolid, kLargestSolid)
        .field("height", &CapsuleCollider::capsule_, &CapsuleColliderSettings::height,
               "end to end, ends included; scaled by the scale along its axis")
        .unit("m")
        .within(kSmallestSolid, kLargestSolid)
        .field("direction", &CapsuleCollider::capsule_, &CapsuleColliderSettings::direction,
               "the axis it lies along: 0 x, 1 y, 2 z")
        .unit("—");

    // The fields every kind of joint has.
    auto jointFields = [](auto builder) {
        // The word template is needed because the builder's type depends on the lambda's argument;
        // without it the compiler would read the < after needs as less-than. The checks on
        // connectedBody matter because PhysicsBodies::makeJoint returns without a constraint or a
        // message when a body is unknown or both ids name the same one.
        return builder
            .template needs<Rigidbody>(
                "needs a Rigidbody on its own object: a joint holds that body to another")
            .field("connectedBody", &Joint::connectedBody_, "the Rigidbody its own object's body is held to")
            .required("names no body: a joint holds its object's body to the Rigidbody of another object")
            .elsewhere(
                "names a body of its own: a joint holds its object's body to the Rigidbody of "
                "another object")
            .field("anchor", &Joint::joint_, &JointSettings::anchor,
                   "where the two are held together, in its object's space")
            .unit("m")
            .field("axis", &Joint::joint_, &JointSettings::axis, "a direction in its object's space")
            .unit("—");
    };
    // Limits are signed and count from the rest pose: -30 and 90 let the body turn 30 degrees one
    // way and 90 the other. They stay in degrees up to makeConstraint, which converts them to
    // radians for Bullet.
    jointFields(registry.add<HingeJoint>("HingeJoint", "Physics"))
        .summary(
            "holds its object's `Rigidbody` to `connectedBody`, turning about `axis` only; the limits "
            "count from the pose the file gives")
        .field("minAngle", &HingeJoint::hinge_, &HingeJointSettings::minAngle,
               "from the rest pose, right-handed about `axis`")
        .unit("degrees")
        .within(-180, 180)
        .field("maxAngle", &HingeJoint::hinge_, &HingeJointSettings::maxAngle, "as `minAngle`")
        .unit("degrees")
        .within(-180, 180);
    // Both limits are sizes, not signed angles, so their ranges start at 0: a twist limit of 20
    // allows 20 degrees either way. makeConstraint passes the one swing limit for both of Bullet's
    // swing axes, which makes the cone round.
    jointFields(registry.add<ConeTwistJoint>("ConeTwistJoint", "Physics"))
        .summary(
            "holds its object's `Rigidbody` to `connectedBody` as a ball and socket: `axis` swings in a "
            "cone and twists about itself; the limits count from the pose the file gives")
        .field("swingLimit", &ConeTwistJoint::coneTwist_, &ConeTwistJointSettings::swingLimit,
               "how far the axis may tilt, in any direction")
        .unit("degrees")
        .within(0, 180)
        .field("twistLimit", &ConeTwistJoint::coneTwist_, &ConeTwistJointSettings::twistLimit,
               "how far its body may turn about the axis, either way")
        .unit("degrees")
        .within(0, 180);
}

}  // namespace scurry
