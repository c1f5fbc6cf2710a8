/*
 * Links the animation components to scene files and their documentation. A codec turns a JSON
 * object of names and kinds into an Animator's parameter list, and turns such a list back into
 * text, while the registration function binds the fields of the Animator and the two motions to
 * names, meanings and units. The codec specialisation has to stay above the registration, because
 * binding the parameter list there is what uses it.
 */
#include "engine/anim/anim_components.h"

#include <array>

namespace scurry {

/// {"speed": "float", "Idle": "bool", "count": "int", "sad": "trigger"}: each parameter's name and kind.
template <>
struct FieldCodec<AnimatorParameters> {
    // Entries gather in a local list that replaces `out` only once all have passed, so a refused
    // value leaves `out` as it was and `error` says why. An empty object is accepted and gives no
    // parameters.
    static bool read(const Json& value, AnimatorParameters& out, const FieldContext& /*context*/,
                     std::string& error) {
        if (!value.is_object()) {
            error = "expected the parameters by name, {\"speed\": \"float\"}, got " + describeJson(value);
            return false;
        }
        // A kind added to ParameterKind must be listed here too, or scene files that use it are
        // refused.
        static constexpr std::array kKinds = {ParameterKind::Bool, ParameterKind::Float, ParameterKind::Int,
                                              ParameterKind::Trigger};
        AnimatorParameters read;
        for (const auto& [name, kind] : value.items()) {
            if (name.empty()) {
                error = "a parameter needs a name";
                return false;
            }
            // Stays null for an unknown word and for a value that is not a string: {"speed": 3}
            // ends in the error below. The is_string() test must come first, since
            // get<std::string>() throws on other JSON types.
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
    static std::string kind() { return "parameters by name"; }
    // One Float named speed shows as `{"speed":"float"}`, backticks included; dump() without an
    // indent keeps it on one line, as a table cell needs.
    static std::string show(const AnimatorParameters& parameters) {
        Json shown = Json::object();
        for (const AnimatorParameter& parameter : parameters.list) {
            shown[parameter.name] = parameterKindName(parameter.kind);
        }
        return parameters.list.empty() ? "none" : "`" + shown.dump() + "`";
    }
};

void registerAnimComponents(ComponentRegistry& registry) {
    // parameters_ is private, and reachable here because Animator names this function a friend.
    registry.add<Animator>("Animator", "Animation")
        .field("parameters", &Animator::parameters_,
               "names and kinds: `{\"speed\": \"float\", \"Idle\": \"bool\", \"lives\": \"int\", "
               "\"sad\": \"trigger\"}`; all start false or 0");
    // Each unit belongs to the field just before it, so a new field goes after that pair, not
    // between. bodyParts holds names and has no unit.
    registry.add<CharacterMotion>("CharacterMotion", "Animation")
        .field("stride", &CharacterMotion::stride, "leg swing either way at full speed")
        .unit("degrees")
        .field("strideRate", &CharacterMotion::strideRate,
               "strides a second at full speed, down to half that at a crawl")
        .unit("Hz")
        .field("armSwing", &CharacterMotion::armSwing, "arm swing either way at full speed")
        .unit("degrees")
        .field("bob", &CharacterMotion::bob, "body rise per step at full speed")
        .unit("m")
        .field("tailWag", &CharacterMotion::tailWag, "tail swing either way at full speed")
        .unit("degrees")
        .field("breath", &CharacterMotion::breath, "how much the body swells with each breath while idle")
        .unit("fraction")
        .field("breathRate", &CharacterMotion::breathRate, "breaths a second while idle")
        .unit("Hz")
        .field("lean", &CharacterMotion::lean, "forward pitch of the body and head while following")
        .unit("degrees")
        .field("crouch", &CharacterMotion::crouch, "sink while following")
        .unit("m")
        .field("droop", &CharacterMotion::droop, "head pitch once sad")
        .unit("degrees")
        .field("earsBack", &CharacterMotion::earsBack, "how far the ears turn back once sad")
        .unit("degrees")
        .field("ease", &CharacterMotion::ease, "fade in and out of each motion")
        .unit("s")
        .field("bodyParts", &CharacterMotion::bodyParts, "other parts that move with `Body`, `[\"Back\"]`");
    // Only the tuning is bound; the bounce's elapsed time and written pose are running state.
    registry.add<PlatformMotion>("PlatformMotion", "Animation")
        .field("height", &PlatformMotion::height, "how high the bounce goes")
        .unit("m")
        .field("duration", &PlatformMotion::duration, "up and back down")
        .unit("s")
        .field("tilt", &PlatformMotion::tilt, "tip about its own x at the top")
        .unit("degrees");
}

}  // namespace scurry
