/*
 * Turns JSON values into field values and field values into text for the level-format page. Plain
 * values are read in one step. References take two: decode checks them against the FieldContext
 * and keeps indices or paths, and resolve later turns those into live objects through LiveObjects.
 * Readers return false with the error set when a value does not fit, and those that read lists put
 * the item's position in front of the inner message.
 */
#include "engine/assets/field_codec.h"

#include <charconv>
#include <cmath>

#include "engine/assets/component_registry.h"

namespace scurry {

// Gives the shortest text that reads back as the same float, so 0.1f shows as 0.1 and 1000000 as
// 1e+06.
std::string showNumber(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(text, written.ptr);
}

// Dumping as JSON adds the quotes and escapes, so the text appears as a file would write it.
std::string showText(const std::string& text) {
    return Json(text).dump();
}

std::string showNumbers(const float* values, int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        text += (i ? ", " : "") + showNumber(values[i]);
    }
    return text + "]";
}

std::string FieldCodec<LayerMask>::show(LayerMask mask) {
    if (mask == LayerMask::everything()) {
        return "every layer";
    }
    std::string text;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (mask.contains(layer)) {
            // The first layer found also opens the bracket, so layers 0 and 3 give "[0, 3]" and an
            // empty text at the end means no layer was found.
            text += (text.empty() ? "[" : ", ") + std::to_string(layer);
        }
    }
    return text.empty() ? "none" : text + "]";
}

bool readLayer(const Json& value, const LayerTable& layers, int& out, std::string& error) {
    // The range is tested in 64 bits before narrowing to int; otherwise 4294967296 could wrap
    // round to layer 0.
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
        value.get<std::int64_t>() < kLayerCount) {
        out = value.get<int>();
        return true;
    }
    if (value.is_string()) {
        // A string is looked up as a name even if it holds digits, so "3" is not layer 3.
        if (auto layer = layers.find(value.get<std::string>())) {
            out = *layer;
            return true;
        }
        error = "no layer is named " + value.dump();
        return false;
    }
    error = "expected a layer name or a number from 0 to 31, got " + describeJson(value);
    return false;
}

bool FieldCodec<LayerMask>::read(const Json& value, LayerMask& out, const FieldContext& context,
                                 std::string& error) {
    // A bare number is the whole mask, while a number inside a list is one layer: 8 sets the bits
    // of the value 8, and [8] adds layer 8.
    if (value.is_number_integer()) {
        if (value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 0xFFFFFFFFll) {
            error = "a mask of bits is a number from 0 to 4294967295, got " + value.dump();
            return false;
        }
        out = LayerMask{value.get<std::uint32_t>()};
        return true;
    }
    if (!value.is_array()) {
        error = "expected a list of layers or a number of bits, got " + describeJson(value);
        return false;
    }
    // Collected apart from out, which stays unchanged if a later item is refused.
    LayerMask mask;
    for (std::size_t i = 0; i < value.size(); ++i) {
        int layer = 0;
        if (!readLayer(value[i], context.layers(), layer, error)) {
            error = "item " + std::to_string(i) + ": " + error;
            return false;
        }
        mask = mask.with(layer);
    }
    out = mask;
    return true;
}

bool readNumber(const Json& value, float& out, std::string& error) {
    if (!value.is_number()) {
        error = "expected a number, got " + describeJson(value);
        return false;
    }
    const double number = value.get<double>();
    // Tested as a double, before narrowing can round the value. Written as a negated comparison so
    // that NaN is refused too.
    if (!(std::abs(number) <= kLargestFieldNumber)) {
        error = "expected a number from -1000000 to 1000000, got " + describeJson(value);
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

// The caller's array must have room for count floats. On failure, the items before the bad one may
// already be written: [1, 2, 2000000] fills the first two and then fails at item 2.
bool readNumbers(const Json& value, float* out, int count, std::string& error) {
    bool fits = value.is_array() && static_cast<int>(value.size()) == count;
    for (std::size_t i = 0; fits && i < value.size(); ++i) {
        fits = value[i].is_number();
    }
    // Length and types are settled for the whole list first, so a wrong shape is described as a
    // whole and only a number out of range is reported by item.
    if (!fits) {
        error = "expected a list of " + std::to_string(count) + " numbers, got " + describeJson(value);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!readNumber(value[static_cast<std::size_t>(i)], out[i], error)) {
            error = "item " + std::to_string(i) + ": " + error;
            return false;
        }
    }
    return true;
}

bool FieldCodec<TemplateRef>::read(const Json& value, TemplateRef& out, const FieldContext& context,
                                   std::string& error) {
    // Null means no template and passes without asking the context; a field that must not be null
    // gets that rule from requireLastField.
    if (value.is_null()) {
        out = TemplateRef{};
        return true;
    }
    if (!value.is_string()) {
        error = "expected a template name, got " + describeJson(value);
        return false;
    }
    std::string name = value.get<std::string>();
    if (!context.hasTemplate(name)) {
        error = "no template named \"" + name + "\"";
        return false;
    }
    out = TemplateRef{name};
    return true;
}

bool FieldCodec<SoundRef>::read(const Json& value, SoundRef& out, const FieldContext& context,
                                std::string& error) {
    // Null leaves the sound unset, without a lookup.
    if (value.is_null()) {
        out = SoundRef{};
        return true;
    }
    if (!value.is_string()) {
        error = "expected a sound name, got " + describeJson(value);
        return false;
    }
    std::string name = value.get<std::string>();
    if (!context.hasSound(name)) {
        error = "no sound \"" + name + "\" in sounds/";
        return false;
    }
    out = SoundRef{name};
    return true;
}

bool FieldCodec<Ref<SceneObject>>::decode(const Json& value, ObjectTarget& out, const FieldContext& context,
                                          std::string& error) {
    // Cleared first, so a null value leaves no earlier target behind.
    out = ObjectTarget{};
    if (value.is_null()) {
        return true;
    }
    // Exactly one key is allowed, so a misspelt or extra key is refused. The scene path is only
    // stored here; whether it names anything is not checked until resolve, whereas a plain string
    // must name an object of this file now.
    if (value.is_object() && value.size() == 1 && value.contains("scene") && value["scene"].is_string() &&
        !value["scene"].get<std::string>().empty()) {
        out.scenePath = value["scene"].get<std::string>();
        return true;
    }
    if (!value.is_string()) {
        error = "expected the path of an object, or {\"scene\": path} for one of the scene's, got " +
                describeJson(value);
        return false;
    }
    out.index = context.findObject(value.get<std::string>(), error);
    return out.index >= 0;
}

void FieldCodec<Ref<SceneObject>>::resolve(const ObjectTarget& target, Ref<SceneObject>& out,
                                           const LiveObjects& live) {
    if (target.index >= 0) {
        out = live.object(target.index);
    } else if (!target.scenePath.empty()) {
        out = live.sceneObject(target.scenePath);
    } else {
        // A reference to nothing overwrites whatever the new component's field held by default.
        out = nullptr;
    }
}

bool readComponentReference(const Json& value, FieldContext::IsA isA, const FieldContext& context,
                            ComponentIndex& out, std::string& error, bool sceneAllowed) {
    out = ComponentIndex{};
    if (value.is_null()) {
        return true;
    }
    // If both keys are given and scenes are allowed, "scene" is chosen and the loop below then
    // refuses "object" as an unknown key.
    const char* objectKey = sceneAllowed && value.is_object() && value.contains("scene") ? "scene" : "object";
    bool wellFormed = value.is_object() && value.contains(objectKey) && value[objectKey].is_string() &&
                      !value[objectKey].get<std::string>().empty();
    for (auto it = value.begin(); wellFormed && it != value.end(); ++it) {
        // Unknown keys are refused so that a misspelt "component" is not silently taken as no type
        // given.
        wellFormed = it.key() == objectKey || (it.key() == "component" && it.value().is_string());
    }
    if (!wellFormed) {
        error = sceneAllowed
                    ? "expected {\"object\": path, \"component\": type} (or \"scene\": path for one of "
                      "the scene's), got " +
                          describeJson(value)
                    : "expected {\"object\": path, \"component\": type}, got " + describeJson(value);
        return false;
    }
    std::string typeName = value.contains("component") ? value["component"].get<std::string>() : "";
    // A scene reference skips the lookups below, keeping its path and type name as text; isA is
    // not applied to it here.
    if (objectKey == std::string_view("scene")) {
        out.scenePath = value["scene"].get<std::string>();
        out.typeName = std::move(typeName);
        return true;
    }
    const int object = context.findObject(value["object"].get<std::string>(), error);
    if (object < 0) {
        return false;
    }
    const int component = context.findComponent(object, typeName, isA, error);
    if (component < 0) {
        return false;
    }
    // Set only once both lookups have succeeded, so a failure never leaves an object without its
    // component.
    out.object = object;
    out.component = component;
    return true;
}

namespace {
// Accepts any type because an operation reference is judged by the operation's name, not by what
// the component derives from.
bool anyComponent(const Component& /*component*/) {
    return true;
}
}  // namespace

bool FieldCodec<OperationRef>::decode(const Json& value, Decoded& out, const FieldContext& context,
                                      std::string& error) {
    out = Decoded{};
    if (value.is_null()) {
        return true;
    }
    if (!value.is_object() || !value.contains("operation") || !value["operation"].is_string()) {
        error = "expected {\"object\": path, \"component\": type, \"operation\": name}, got " +
                describeJson(value);
        return false;
    }
    Json reference = value;
    // Removed from a copy because readComponentReference refuses keys it does not know.
    reference.erase("operation");
    ComponentIndex target;
    // Scene paths are not allowed here, since the operation is looked up at once and that needs a
    // component of this file.
    if (!readComponentReference(reference, &anyComponent, context, target, error, false)) {
        return false;
    }
    std::string name = value["operation"].get<std::string>();
    const ComponentType* type = context.componentType(target.object, target.component);
    // Only the component chosen above is searched. If no type was given, that is the object's
    // first component with a known type, even when a later one has the operation.
    const std::function<void(Component&)>* operation = type ? type->findOperation(name) : nullptr;
    if (!operation) {
        error = (type ? type->name() : std::string("the component")) + " has no operation \"" + name + "\"";
        return false;
    }
    // The operation pointer leads into the registered type, so that type must outlive the decoded
    // value.
    out = Decoded{target.object, target.component, operation, std::move(name)};
    return true;
}

void FieldCodec<OperationRef>::resolve(const Decoded& decoded, OperationRef& out, const LiveObjects& live) {
    out = OperationRef{};
    // Only a null reference decodes without an operation, and it resolves to the cleared value set
    // above.
    if (!decoded.operation) {
        return;
    }
    out.target = live.component(decoded.object, decoded.component);
    out.operation = decoded.operation;
    out.name = decoded.name;
}

}  // namespace scurry
