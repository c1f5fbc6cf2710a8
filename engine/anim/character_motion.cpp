/*
 * Poses a character's parts afresh each frame, as changes from the rest poses recorded when the
 * motion starts. The late update reads the Animator by cached index, eases four weights, moves the
 * stride and breath phases on, and gathers the result in one Frame that pose then applies part by
 * part. Starting from rest and not from the last frame keeps rounding errors from building up, but
 * it also means that other code's changes to a part's local pose are overwritten. The parts must
 * be found before the first pose is written, or a moved pose would be taken for rest.
 */
#include "engine/anim/character_motion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/motion_math.h"
#include "engine/core/engine.h"

namespace scurry {

namespace {

/// The first object of this name below `root`, nearest first; nullptr when there is none.
Transform* findBelow(Transform& root, std::string_view name) {
    // Holds one depth level at a time, beginning with the children, so the root itself can't
    // match. A destroyed object is passed over as a match, yet the objects below it are still
    // searched.
    std::vector<Transform*> rank(root.children().begin(), root.children().end());
    while (!rank.empty()) {
        for (Transform* candidate : rank) {
            if (candidate->object().name() == name && !candidate->object().isDestroyed()) {
                return candidate;
            }
        }
        std::vector<Transform*> next;
        for (Transform* candidate : rank) {
            next.insert(next.end(), candidate->children().begin(), candidate->children().end());
        }
        rank = std::move(next);
    }
    return nullptr;
}

}  // namespace

/// What one frame of the motion asks of the parts, worked out once for all of them.
struct CharacterMotion::Frame {
    // Angles are in degrees like the tuning fields, and signed for the first group of a pair; the
    // second group takes the negative. The initial values describe the rest pose.
    float leg = 0.0f;
    float arm = 0.0f;
    float tail = 0.0f;
    float headPitch = 0.0f;
    float ears = 0.0f;
    float swell = 1.0f;
    Quat lean{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 offset{0.0f};
};

bool CharacterMotion::hasPart(std::string_view name) const {
    // A part whose object is gone counts as absent.
    return std::any_of(parts_.begin(), parts_.end(),
                       [name](const Part& part) { return part.object && part.object->name() == name; });
}

void CharacterMotion::start() {
    findParts();
}

void CharacterMotion::findParts() {
    // Diagonal pairs step together; a two-legged character's arm swings with the opposite leg.
    static constexpr std::array<std::pair<std::string_view, Role>, 13> kNamed = {{
        {"Body", Role::Body},
        {"Head", Role::Head},
        {"Ear L", Role::Ear},
        {"Ear R", Role::Ear},
        {"Leg FL", Role::LegFirst},
        {"Leg BR", Role::LegFirst},
        {"Leg FR", Role::LegSecond},
        {"Leg BL", Role::LegSecond},
        {"Leg L", Role::LegFirst},
        {"Leg R", Role::LegSecond},
        {"Arm R", Role::ArmFirst},
        {"Arm L", Role::ArmSecond},
        {"Tail", Role::Tail},
    }};
    parts_.clear();
    auto add = [this](std::string_view name, Role role) {
        // Gives a name one entry, so no part is posed twice in a frame. The fixed names go first:
        // "Head" listed in bodyParts stays a head.
        if (hasPart(name)) {
            return;
        }
        if (Transform* found = findBelow(transform(), name)) {
            parts_.push_back(Part{&found->object(), role, found->localPosition(), found->localRotation(),
                                  found->localScale()});
        }
    };
    for (const auto& [name, role] : kNamed) {
        add(name, role);
    }
    for (const std::string& name : bodyParts) {
        add(name, Role::Trunk);
    }
    // Stays at the origin when the model has no "Body". Rest positions are local, so leaning about
    // this point relies on the trunk parts sharing the body's parent space.
    pivot_ = Vec3(0.0f);
    for (const Part& part : parts_) {
        if (part.role == Role::Body) {
            pivot_ = part.restPosition;
        }
    }
}

void CharacterMotion::readParameters(Animator& animator) {
    parameters_.animator = &animator;
    // Kept with the pointer so that lateUpdate can tell when the indices are out of date. A
    // parameter that isn't declared leaves -1, which reads as 0 or false there.
    parameters_.declarations = animator.declarations();
    parameters_.speed = animator.indexOf("speed", ParameterKind::Float);
    parameters_.follow = animator.indexOf("follow", ParameterKind::Bool);
    parameters_.idle = animator.indexOf("Idle", ParameterKind::Bool);
    parameters_.sad = animator.indexOf("sad", ParameterKind::Trigger);
}

void CharacterMotion::lateUpdate() {
    if (!animator_) {
        animator_ = object().getComponentInParent<Animator>();
    }
    Animator* animator = require(animator_.get(), "Animator");
    // Leaving before anything is read or advanced keeps the weights and phases, so the motion
    // picks up where it stopped, and a "sad" set meanwhile waits to be consumed.
    if (!animator || !animator->isActiveAndEnabled()) {
        return;
    }
    if (parameters_.animator != animator || parameters_.declarations != animator->declarations()) {
        readParameters(*animator);
    }
    const Parameters& p = parameters_;
    const float dt = engine().time().deltaTime;

    // Limits the weight's target, so that a speed of 3 swings the legs no further than a speed of
    // 1.
    const float speed = p.speed >= 0 ? std::clamp(animator->floatAt(p.speed), 0.0f, 1.0f) : 0.0f;
    const bool following = p.follow >= 0 && animator->boolAt(p.follow);
    const bool idle = p.idle >= 0 && animator->boolAt(p.idle);
    // Consuming clears the trigger, so the flag has to remember it; without the flag the head
    // would begin to rise again on the next frame.
    if (p.sad >= 0 && animator->consumeTrigger(p.sad)) {
        sadPlayed_ = true;
    }
    swing_ = motion::easeTowards(swing_, speed, swingRate_, ease, dt);
    follow_ = motion::easeTowards(follow_, following ? 1.0f : 0.0f, followRate_, ease, dt);
    idle_ = motion::easeTowards(idle_, idle ? 1.0f : 0.0f, idleRate_, ease, dt);
    sad_ = motion::easeTowards(sad_, sadPlayed_ ? 1.0f : 0.0f, sadRate_, ease, dt);
    // The weight lands on exactly 0 once settled, which stops the phase. The phase isn't reset:
    // the next walk fades in from wherever the stride was left.
    if (swing_ > 0.0f) {
        // With a strideRate of 4, full swing gives 4 cycles per second, half swing 3, and a swing
        // close to 0 about 2.
        stridePhase_ = motion::advancePhase(stridePhase_, strideRate * (0.5f + 0.5f * swing_), dt);
    }
    if (idle_ > 0.0f) {
        breathPhase_ = motion::advancePhase(breathPhase_, breathRate, dt);
    }

    Frame frame;
    const float step = std::sin(stridePhase_);
    frame.leg = stride * swing_ * step;
    frame.arm = armSwing * swing_ * step;
    frame.tail = tailWag * swing_ * step;
    // The head also takes the body's lean in pose, so this half comes on top: a lean of 10 degrees
    // pitches the head 15 in all.
    frame.headPitch = lean * follow_ * 0.5f + droop * sad_;
    frame.ears = earsBack * sad_;
    // The cosine term runs from 0 to 1 and back in each breath, so a breath of 0.03 swells the
    // body from 1 to 1.03 times its rest size and not below it.
    frame.swell = 1.0f + breath * idle_ * 0.5f * (1.0f - std::cos(breathPhase_));
    frame.lean = angleAxis(lean * follow_, motion::kPitchAxis);
    // Highest as the legs pass under the body, lowest as they reach out: twice a stride.
    const float rise = bob * swing_ * 0.5f * (1.0f + std::cos(2.0f * stridePhase_));
    // At the default bob and crouch, a full swing while fully following moves the trunk between
    // 0.04 and 0.03 m below rest.
    frame.offset = Vec3(0.0f, rise - crouch * follow_, 0.0f);

    for (const Part& part : parts_) {
        if (part.object) {
            pose(part, frame);
        }
    }
}

void CharacterMotion::pose(const Part& part, const Frame& frame) const {
    Vec3 position = part.restPosition;
    Quat rotation = part.restRotation;
    Vec3 scale = part.restScale;
    // The part's own turn about its joint, in its parent's space.
    Quat turn(1.0f, 0.0f, 0.0f, 0.0f);
    // Holds unless the role clears it. Legs keep their local rest position and don't take the bob,
    // and an ear below the head already gets the head's movement from its parent.
    bool trunk = true;
    switch (part.role) {
        case Role::Body:
        case Role::Trunk:
            // Only these two roles change size. The head, tail and arms are carried outwards by
            // the swell but keep their own scale.
            scale *= frame.swell;
            break;
        case Role::Head:
            turn = angleAxis(frame.headPitch, motion::kPitchAxis);
            break;
        case Role::Tail:
            turn = angleAxis(frame.tail, motion::kYawAxis);
            break;
        case Role::ArmFirst:
            turn = angleAxis(frame.arm, motion::kPitchAxis);
            break;
        case Role::ArmSecond:
            turn = angleAxis(-frame.arm, motion::kPitchAxis);
            break;
        case Role::Ear:
            // Tips towards the back of the head.
            turn = angleAxis(-frame.ears, motion::kPitchAxis);
            trunk = false;
            break;
        case Role::LegFirst:
            // With a leg angle of 30, "Leg FL" and "Leg BR" turn by 30 while "Leg FR" and "Leg BL"
            // turn by -30.
            turn = angleAxis(frame.leg, motion::kPitchAxis);
            trunk = false;
            break;
        case Role::LegSecond:
            turn = angleAxis(-frame.leg, motion::kPitchAxis);
            trunk = false;
            break;
    }
    if (trunk) {
        // Whatever rides on the body leans, sinks, bobs and breathes with it, about its centre.
        // Written as a change from rest, so that no motion at all gives the rest pose to the bit.
        const Vec3 fromPivot = part.restPosition - pivot_;
        // A part 1 m from the pivot moves 0.03 m outwards at a swell of 1.03 with no lean. The
        // body itself is at the pivot, so just the offset moves it.
        position += frame.offset + (frame.lean * (fromPivot * frame.swell) - fromPivot);
        // Applied from right to left: the rest rotation, the part's own turn, then the lean of the
        // whole trunk.
        rotation = frame.lean * turn * rotation;
    } else {
        rotation = turn * rotation;
    }
    motion::setPoseIfChanged(part.object->transform(), position, rotation, scale);
}

}  // namespace scurry
