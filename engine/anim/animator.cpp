/*
 * Stores a character's parameters in one flat list and finds them by comparing names in order. The
 * getters and setters by name go through lookup, which checks the kind and warns, then hands back
 * the entry to read or change. Motions that run each frame take the quiet path instead: indexOf
 * once, then access by index. This code appends entries and doesn't remove or reorder them, so an
 * index already handed out keeps its meaning, while a changed declaration count tells a holder of
 * -1 to look again.
 */
#include "engine/anim/animator.h"

#include "engine/core/smooth_damp.h"

namespace scurry {

const char* parameterKindName(ParameterKind kind) {
    switch (kind) {
        case ParameterKind::Bool:
            return "bool";
        case ParameterKind::Float:
            return "float";
        case ParameterKind::Int:
            return "int";
        case ParameterKind::Trigger:
            return "trigger";
    }
    // Reached when the value matches none of the enumerators. With no default case, a compiler
    // that checks enum switches can point out a kind added without a name.
    return "?";
}

bool Animator::addParameter(std::string name, ParameterKind kind) {
    // Names are unique across kinds: with "speed" declared as a float, adding "speed" as an int
    // returns false and leaves the float. Both searches below stop at the first matching name
    // because of this.
    for (const AnimatorParameter& parameter : parameters_.list) {
        if (parameter.name == name) {
            return false;
        }
    }
    // Growing the vector can move its entries, so a pointer from lookup must not be held across
    // this call; an index may be.
    parameters_.list.push_back(AnimatorParameter{.name = std::move(name), .kind = kind});
    ++declarations_;
    return true;
}

int Animator::indexOf(std::string_view name, ParameterKind kind) const {
    for (std::size_t i = 0; i < parameters_.list.size(); ++i) {
        const AnimatorParameter& parameter = parameters_.list[i];
        if (parameter.name == name) {
            return parameter.kind == kind ? static_cast<int>(i) : -1;
        }
    }
    return -1;
}

AnimatorParameter* Animator::lookup(std::string_view name, ParameterKind kind) {
    for (AnimatorParameter& parameter : parameters_.list) {
        if (parameter.name != name) {
            continue;
        }
        if (parameter.kind == kind) {
            return &parameter;
        }
        warnOnce(name, "Animator: parameter \"" + std::string(name) + "\" is a " +
                           parameterKindName(parameter.kind) + ", not a " + parameterKindName(kind));
        return nullptr;
    }
    warnOnce(name, "Animator: no parameter \"" + std::string(name) + "\"");
    return nullptr;
}

void Animator::setBool(std::string_view name, bool value) {
    if (AnimatorParameter* parameter = lookup(name, ParameterKind::Bool)) {
        parameter->flag = value;
    }
}

bool Animator::getBool(std::string_view name) {
    const AnimatorParameter* parameter = lookup(name, ParameterKind::Bool);
    return parameter && parameter->flag;
}

void Animator::setFloat(std::string_view name, float value) {
    if (AnimatorParameter* parameter = lookup(name, ParameterKind::Float)) {
        parameter->number = value;
        // A rate left over from a damped move would otherwise push the next damped call off in the
        // old direction.
        parameter->rate = 0.0f;
    }
}

void Animator::setFloat(std::string_view name, float target, float dampTime, float deltaTime) {
    if (AnimatorParameter* parameter = lookup(name, ParameterKind::Float)) {
        parameter->number = smoothDamp(parameter->number, target, parameter->rate, dampTime, deltaTime);
    }
}

float Animator::getFloat(std::string_view name) {
    const AnimatorParameter* parameter = lookup(name, ParameterKind::Float);
    return parameter ? parameter->number : 0.0f;
}

void Animator::setInteger(std::string_view name, int value) {
    if (AnimatorParameter* parameter = lookup(name, ParameterKind::Int)) {
        parameter->whole = value;
    }
}

int Animator::getInteger(std::string_view name) {
    const AnimatorParameter* parameter = lookup(name, ParameterKind::Int);
    return parameter ? parameter->whole : 0;
}

void Animator::setTrigger(std::string_view name) {
    if (AnimatorParameter* parameter = lookup(name, ParameterKind::Trigger)) {
        parameter->flag = true;
    }
}

void Animator::resetTrigger(std::string_view name) {
    if (AnimatorParameter* parameter = lookup(name, ParameterKind::Trigger)) {
        parameter->flag = false;
    }
}

bool Animator::isTriggerSet(std::string_view name) {
    const AnimatorParameter* parameter = lookup(name, ParameterKind::Trigger);
    return parameter && parameter->flag;
}

// The index must come from indexOf and be checked for -1 first, as neither range nor kind is
// tested here. Setting a trigger twice before one call here still counts once.
bool Animator::consumeTrigger(int index) {
    AnimatorParameter& parameter = parameters_.list[static_cast<std::size_t>(index)];
    const bool wasSet = parameter.flag;
    parameter.flag = false;
    return wasSet;
}

}  // namespace scurry
