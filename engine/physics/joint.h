#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_handle.h"
#include "engine/physics/physics_settings.h"

namespace scurry {

class ComponentRegistry;
class Rigidbody;
void registerPhysicsComponents(ComponentRegistry& registry);

/// Where a joint sits in each of its two bodies' object spaces (position and rotation, without the
/// objects' scale), worked out once from the pose the two bodies had when the joint woke. The frame's
/// x axis is the joint's axis. Both frames lie on each other in the rest pose.
struct JointFrames {
    Vec3 ownPosition{0.0f};
    Quat ownRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 connectedPosition{0.0f};
    Quat connectedRotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool operator==(const JointFrames&) const = default;
};

/// A joint as the physics world makes it: which two bodies, where, and how far they may turn.
struct JointPlacement {
    enum class Kind { Hinge, ConeTwist };
    Kind kind = Kind::Hinge;
    /// Ids in the physics world: the joint's, its own body's and the connected body's.
    std::uint64_t joint = 0;
    std::uint64_t ownBody = 0;
    std::uint64_t connectedBody = 0;
    JointFrames frames;
    /// Hinge: the lowest and highest angle. Cone-twist: the swing and the twist limit. Degrees.
    float firstLimit = 0.0f;
    float secondLimit = 0.0f;

    bool operator==(const JointPlacement&) const = default;
};

/// Holds the rigid body on its own object ("its body") to `connectedBody`, about `anchor`, as they
/// were when the joint woke (the rest pose): every limit counts from that pose. The two bodies never
/// collide with each other while the joint holds.
///
/// It holds while its body is dynamic and both bodies are simulated; while its body is kinematic the
/// joint rests (the body goes where its transform puts it, and drags nothing), and it holds again
/// from the same rest pose once the body is dynamic. This is how a ragdoll's animated parts stay put
/// while the character lives. The connected body may be kinematic (a hook) or dynamic.
class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    /// After waking, joins the bodies anew, taking their poses now as the rest pose.
    void setConnectedBody(Rigidbody* body);
    const JointSettings& settings() const { return joint_; }
    /// In its own object's space. After waking, the rest pose is taken anew, as with the body.
    Vec3 anchor() const { return joint_.anchor; }
    void setAnchor(Vec3 anchor);
    Vec3 axis() const { return joint_.axis; }
    void setAxis(Vec3 axis);

    /// The rigid body on its own object, once it has joined the physics world.
    Rigidbody* body() const;
    /// The rest frames, once both bodies were known at waking (or since setConnectedBody).
    const std::optional<JointFrames>& restFrames() const { return frames_; }

    /// The Bullet constraint is in place (as of the last physics step or query).
    bool isHolding() const;
    /// Metres between the anchor as its body carries it and as the connected body carries it: 0 for
    /// a perfect joint, growing as they come apart. 0 before the rest pose is known.
    float anchorGap() const;

    void awake() override;

    std::uint64_t physicsId() const { return handle_.id(); }
    /// Fills in what the world needs to make the constraint, other than the bodies' ids.
    virtual void describe(JointPlacement& placement) const = 0;

protected:
    /// Its body's turn from the rest pose, seen from the connected body, in the joint's frame (x is
    /// the axis); identity at rest or before the rest pose is known.
    Quat turnFromRest() const;
    /// The joint's axis in world space as each body carries it.
    Vec3 ownAxis() const;
    Vec3 connectedAxis() const;
    /// The bodies, the anchor or the axis changed: after waking, the rest pose is taken anew.
    void changed();
    /// The limits changed: the world makes the constraint anew, from the same rest pose.
    void limitsChanged();

private:
    friend void registerPhysicsComponents(ComponentRegistry& registry);
    void takeRestPose();

    Ref<Rigidbody> connectedBody_;
    JointSettings joint_;
    std::optional<JointFrames> frames_;
    PhysicsHandle handle_;
    bool woken_ = false;
};

/// Turns about `axis` only, between `minAngle` and `maxAngle` degrees from the rest pose.
class HingeJoint : public Joint {
public:
    float minAngle() const { return hinge_.minAngle; }
    float maxAngle() const { return hinge_.maxAngle; }
    /// Degrees from the rest pose, the lower end first (the two are put in order).
    void setLimits(float minAngle, float maxAngle);
    /// Degrees its body has turned from the rest pose about the axis, right-handed, in [-180, 180].
    float angle() const;

    void describe(JointPlacement& placement) const override;

private:
    friend void registerPhysicsComponents(ComponentRegistry& registry);
    HingeJointSettings hinge_;
};

/// A ball and socket: the axis may tilt from its rest direction by at most `swingLimit` degrees in
/// any direction, and its body may turn about the axis by at most `twistLimit` degrees either way.
class ConeTwistJoint : public Joint {
public:
    float swingLimit() const { return coneTwist_.swingLimit; }
    float twistLimit() const { return coneTwist_.twistLimit; }
    void setLimits(float swingLimit, float twistLimit);
    /// Degrees between the axis as its body carries it and as the connected body does, in [0, 180].
    float swingAngle() const;
    /// Degrees its body has turned about the axis beyond the swing, right-handed, in [-180, 180].
    float twistAngle() const;

    void describe(JointPlacement& placement) const override;

private:
    friend void registerPhysicsComponents(ComponentRegistry& registry);
    ConeTwistJointSettings coneTwist_;
};

}  // namespace scurry
