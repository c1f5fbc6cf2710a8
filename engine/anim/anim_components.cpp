/*
 * Makes the animation components available to scene files by registering each with its editable
 * fields, their keys and their descriptions. The animator's parameters are a list in memory but an
 * object of names and kinds in JSON, so a codec converts between the two and reports bad input in
 * words. The codec's specialization has to stand before the registration that uses it, because the
 * compiler must see it before it would generate the general template for that type.
 */
#include "engine/anim/anim_components.h"

#include <array>

namespace scurry {

/// {"speed": "float", "Idle": "bool", "count": "int", "sad": "trigger"}: each parameter's name and kind.
template <>
struct FieldCodec<AnimatorParameters> {
    // Fills a local list and hands it over only once every entry has passed, so a failed read
    // leaves the output as it was. The first bad entry ends the read with its reason in the error
    // text. An empty object is accepted and gives no parameters.
    static bool read(const Json& value, AnimatorParameters& out, const FieldContext& /*context*/,
                     std::string& error) {
        if (!value.is_object()) {
            error = "expected the parameters by name, {\"speed\": \"float\"}, got " + describeJson(value);
            return false;
        }
        // Names are compared through parameterKindName(), which show() uses too, so reading and
        // showing share one spelling. A kind missing from this array is refused when read.
        static constexpr std::array kKinds = {ParameterKind::Bool, ParameterKind::Float, ParameterKind::Int,
                                              ParameterKind::Trigger};
        AnimatorParameters read;
        for (const auto& [name, kind] : value.items()) {
            if (name.empty()) {
                error = "a parameter needs a name";
                return false;
            }
            // Points into the static array above, so it stays valid after the search; null means
            // that no kind matched.
            const ParameterKind* found = nullptr;
            for (const ParameterKind& candidate : kKinds) {
                // The string test must come first, because asking a number or an object for a
                // string would throw instead of giving the error below.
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
    static std::string show(const AnimatorParameters& parameters) {
        Json shown = Json::object();
        for (const AnimatorParameter& parameter : parameters.list) {
            shown[parameter.name] = parameterKindName(parameter.kind);
        }
        // An empty list shows as the word none. Otherwise the compact JSON is shown in backticks,
        // such as {"speed":"float"}.
        return parameters.list.empty() ? "none" : "`" + shown.dump() + "`";
    }
};

// The quoted field names are the keys that scene files use, so renaming a key here stops existing
// files from setting that field, while renaming a member does not. The last text of each field is
// its description, with the unit where it has one.
void registerAnimComponents(ComponentRegistry& registry) {
    registry.add<Animator>("Animator", "Animation")
        .field("parameters", &Animator::parameters_,
               "names and kinds: `{\"speed\": \"float\", \"Idle\": \"bool\", \"lives\": \"int\", "
               "\"sad\": \"trigger\"}`; all start false or 0");
    registry.add<CharacterMotion>("CharacterMotion", "Animation")
        .field("stride", &CharacterMotion::stride, "leg swing either way at full speed, degrees")
        .field("strideRate", &CharacterMotion::strideRate, "strides a second at full speed")
        .field("armSwing", &CharacterMotion::armSwing, "arm swing either way, degrees")
        .field("bob", &CharacterMotion::bob, "body rise per step at full speed, m")
        .field("tailWag", &CharacterMotion::tailWag, "degrees")
        .field("breath", &CharacterMotion::breath, "body swell while idle, fraction of its size")
        .field("breathRate", &CharacterMotion::breathRate, "breaths a second")
        .field("lean", &CharacterMotion::lean, "forward pitch while following, degrees")
        .field("crouch", &CharacterMotion::crouch, "sink while following, m")
        .field("droop", &CharacterMotion::droop, "head pitch once sad, degrees")
        .field("earsBack", &CharacterMotion::earsBack, "degrees")
        .field("ease", &CharacterMotion::ease, "fade in and out of each motion, s")
        .field("bodyParts", &CharacterMotion::bodyParts, "other parts that move with `Body`, `[\"Back\"]`");
    registry.add<PlatformMotion>("PlatformMotion", "Animation")
        .field("height", &PlatformMotion::height, "m")
        .field("duration", &PlatformMotion::duration, "up and back down, s")
        .field("tilt", &PlatformMotion::tilt, "tip about its own x at the top, degrees");
}

}  // namespace scurry
