#include "engine/anim/anim_components.h"

#include <array>

namespace scurry {

/// {"speed": "float", "Idle": "bool", "count": "int", "sad": "trigger"}: each parameter's name and kind.
template <>
struct FieldCodec<AnimatorParameters> {
    static bool read(const Json& value, AnimatorParameters& out, const FieldContext& /*context*/,
                     std::string& error) {
        if (!value.is_object()) {
            error = "expected the parameters by name, {\"speed\": \"float\"}, got " + describeJson(value);
            return false;
        }
        static constexpr std::array kKinds = {ParameterKind::Bool, ParameterKind::Float, ParameterKind::Int,
                                              ParameterKind::Trigger};
        AnimatorParameters read;
        for (const auto& [name, kind] : value.items()) {
            if (name.empty()) {
                error = "a parameter needs a name";
                return false;
            }
            const ParameterKind* found = nullptr;
            for (const ParameterKind& candidate : kKinds) {
                if (kind.is_string() && kind.get<std::string>() == parameterKindName(candidate)) {
                    found = &candidate;
                }
            }
            if (!found) {
                error = "parameter \"" + name +
                        "\": expected \"bool\", \"float\", \"int\" or \"trigger\", got " + describeJson(kind);
                return false;
            }
            read.list.push_back(AnimatorParameter{.name = name, .kind = *found});
        }
        out = std::move(read);
        return true;
    }
};

void registerAnimComponents(ComponentRegistry& registry) {
    registry.add<Animator>("Animator").field("parameters", &Animator::parameters_);
    registry.add<CharacterMotion>("CharacterMotion")
        .field("stride", &CharacterMotion::stride)
        .field("strideRate", &CharacterMotion::strideRate)
        .field("armSwing", &CharacterMotion::armSwing)
        .field("bob", &CharacterMotion::bob)
        .field("tailWag", &CharacterMotion::tailWag)
        .field("breath", &CharacterMotion::breath)
        .field("breathRate", &CharacterMotion::breathRate)
        .field("lean", &CharacterMotion::lean)
        .field("crouch", &CharacterMotion::crouch)
        .field("droop", &CharacterMotion::droop)
        .field("earsBack", &CharacterMotion::earsBack)
        .field("ease", &CharacterMotion::ease)
        .field("bodyParts", &CharacterMotion::bodyParts);
    registry.add<PlatformMotion>("PlatformMotion")
        .field("height", &PlatformMotion::height)
        .field("duration", &PlatformMotion::duration)
        .field("tilt", &PlatformMotion::tilt);
}

}  // namespace scurry
