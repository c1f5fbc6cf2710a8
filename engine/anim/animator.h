#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace scurry {

class ComponentRegistry;
void registerAnimComponents(ComponentRegistry& registry);

enum class ParameterKind { Bool, Float, Int, Trigger };

/// "bool", "float", "int", "trigger": how scene files and warnings name a kind.
const char* parameterKindName(ParameterKind kind);

/// One named value that game code sets and the character's motion reads.
struct AnimatorParameter {
    std::string name;
    ParameterKind kind = ParameterKind::Float;
    float number = 0.0f;
    /// How fast a damped float is moving (per second).
    float rate = 0.0f;
    int whole = 0;
    /// A bool's value, or whether a trigger is set.
    bool flag = false;
};

/// The parameters a scene file declares, by name and kind: {"speed": "float", "sad": "trigger"}.
struct AnimatorParameters {
    std::vector<AnimatorParameter> list;
};

/// A character's animation controller: the named parameters its motion plays from. Game code sets them;
/// CharacterMotion and PlatformMotion read them each frame. Switching the component off (setEnabled)
/// stops the motion where it is.
///
/// A name the controller does not have, or one used as the wrong kind, changes nothing and reads as
/// false or 0, with one warning per name.
class Animator : public Component {
public:
    /// Declares a parameter at false or 0. A name already declared is left as it is; returns whether
    /// the parameter was added.
    bool addParameter(std::string name, ParameterKind kind);
    const std::vector<AnimatorParameter>& parameters() const { return parameters_.list; }

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name);
    /// Sets the value at once and stops any damped move.
    void setFloat(std::string_view name, float value);
    /// Moves the value towards `target` by one step of `deltaTime` seconds, smoothly, arriving in about
    /// `dampTime` seconds from rest; the rate of change is kept from call to call. A `dampTime` of 0
    /// sets the value at once.
    void setFloat(std::string_view name, float target, float dampTime, float deltaTime);
    float getFloat(std::string_view name);
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name);
    /// A trigger stays set until the motion that plays it consumes it, or until it is reset.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name);

    // For motions that look their parameters up once and read them every frame without names.
    /// The index of the parameter of this name and kind, or -1 (without a warning).
    int indexOf(std::string_view name, ParameterKind kind) const;
    /// Grows whenever a parameter is declared in code, so that kept indices can be looked up again.
    int declarations() const { return declarations_; }
    bool boolAt(int index) const { return parameters_.list[static_cast<std::size_t>(index)].flag; }
    float floatAt(int index) const { return parameters_.list[static_cast<std::size_t>(index)].number; }
    /// Clears the trigger at `index`; returns whether it was set.
    bool consumeTrigger(int index);

private:
    friend void registerAnimComponents(ComponentRegistry& registry);

    /// The parameter of this name and kind, or nullptr after one warning for the name.
    AnimatorParameter* lookup(std::string_view name, ParameterKind kind);

    AnimatorParameters parameters_;
    int declarations_ = 0;
};

}  // namespace scurry
