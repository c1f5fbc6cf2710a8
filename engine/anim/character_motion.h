#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace scurry {

class Animator;
class ComponentRegistry;
void registerAnimComponents(ComponentRegistry& registry);

/// Brings a character built from primitives to life from its Animator's parameters (on the same object
/// or the nearest one above it). It sits on the model's root and moves only the named parts below it,
/// each relative to the pose it had before the first frame:
/// - float "speed" (0 to 1): the legs swing in diagonal pairs (a two-legged character's arms swing
///   against its legs), quicker the faster it goes; the body bobs and the tail wags. At 0 they settle.
/// - bool "follow": the body and head pitch forward and sink, as a cat stalking.
/// - bool "Idle": the body swells and settles slowly, breathing.
/// - trigger "sad": the head droops and the ears go back, and they stay so.
/// Parts: "Body", "Head" (with "Ear L", "Ear R" anywhere below it), "Leg FL", "Leg FR", "Leg BL",
/// "Leg BR", or "Leg L", "Leg R", "Arm L", "Arm R", and "Tail"; whatever a model lacks is skipped.
/// The head, the tail, the arms and the `bodyParts` ride on the body: they bob, lean and breathe with it,
/// about its centre. The legs and ears only turn at their joints.
/// While the Animator is switched off or inactive the parts stay exactly where they are.
class CharacterMotion : public Component {
public:
    float stride = 30.0f;
    float strideRate = 4.0f;
    float armSwing = 20.0f;
    float bob = 0.01f;
    float tailWag = 10.0f;
    float breath = 0.03f;
    float breathRate = 0.4f;
    float lean = 10.0f;
    float crouch = 0.04f;
    float droop = 25.0f;
    float earsBack = 30.0f;
    float ease = 0.15f;
    std::vector<std::string> bodyParts;

    void start() override;
    void lateUpdate() override;

    /// Whether a part of this name was found below the object when the motion started.
    bool hasPart(std::string_view name) const;

private:
    friend void registerAnimComponents(ComponentRegistry& registry);

    enum class Role { Body, Trunk, Head, Ear, LegFirst, LegSecond, ArmFirst, ArmSecond, Tail };
    struct Part {
        Ref<SceneObject> object;
        Role role = Role::Body;
        Vec3 restPosition{0.0f};
        Quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 restScale{1.0f};
    };
    /// The Animator's parameters this motion reads, looked up again when the Animator changes.
    struct Parameters {
        Animator* animator = nullptr;
        int declarations = -1;
        int speed = -1;
        int follow = -1;
        int idle = -1;
        int sad = -1;
    };

    struct Frame;

    void findParts();
    void readParameters(Animator& animator);
    void pose(const Part& part, const Frame& frame) const;

    std::vector<Part> parts_;
    /// Where the trunk leans and breathes about: the body's rest position.
    Vec3 pivot_{0.0f};
    Parameters parameters_;
    Ref<Animator> animator_;

    // Each motion's weight (0 to 1), eased towards what the parameters ask, with its rate of change.
    float swing_ = 0.0f;
    float swingRate_ = 0.0f;
    float follow_ = 0.0f;
    float followRate_ = 0.0f;
    float idle_ = 0.0f;
    float idleRate_ = 0.0f;
    float sad_ = 0.0f;
    float sadRate_ = 0.0f;
    bool sadPlayed_ = false;
    /// Where the legs are in their stride and the body in its breath (unit: radians, 0 to 2 pi).
    float stridePhase_ = 0.0f;
    float breathPhase_ = 0.0f;
};

}  // namespace scurry
