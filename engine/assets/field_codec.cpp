#include "engine/assets/field_codec.h"

#include "engine/assets/component_registry.h"

namespace scurry {

bool readLayer(const Json& value, const LayerTable& layers, int& out, std::string& error) {
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
        value.get<std::int64_t>() < kLayerCount) {
        out = value.get<int>();
        return true;
    }
    if (value.is_string()) {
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

bool readNumbers(const Json& value, float* out, int count, std::string& error) {
    bool fits = value.is_array() && static_cast<int>(value.size()) == count;
    for (std::size_t i = 0; fits && i < value.size(); ++i) {
        fits = value[i].is_number();
    }
    if (!fits) {
        error = "expected a list of " + std::to_string(count) + " numbers, got " + describeJson(value);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        out[i] = value[static_cast<std::size_t>(i)].get<float>();
    }
    return true;
}

bool FieldCodec<TemplateRef>::read(const Json& value, TemplateRef& out, const FieldContext& context,
                                   std::string& error) {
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

bool FieldCodec<Ref<SceneObject>>::read(const Json& value, Ref<SceneObject>& out, const FieldContext& context,
                                        std::string& error) {
    if (value.is_null()) {
        out = nullptr;
        return true;
    }
    if (!value.is_string()) {
        error = "expected the path of an object, got " + describeJson(value);
        return false;
    }
    int object = context.findObject(value.get<std::string>(), error);
    if (object < 0) {
        return false;
    }
    out = context.liveObject(object);
    return true;
}

bool readComponentReference(const Json& value, FieldContext::IsA isA, const FieldContext& context,
                            int& object, int& component, std::string& error) {
    object = -1;
    component = -1;
    if (value.is_null()) {
        return true;
    }
    bool wellFormed = value.is_object() && value.contains("object") && value["object"].is_string();
    for (auto it = value.begin(); wellFormed && it != value.end(); ++it) {
        wellFormed = it.key() == "object" || (it.key() == "component" && it.value().is_string());
    }
    if (!wellFormed) {
        error = "expected {\"object\": path, \"component\": type}, got " + describeJson(value);
        return false;
    }
    object = context.findObject(value["object"].get<std::string>(), error);
    if (object < 0) {
        return false;
    }
    std::string typeName = value.contains("component") ? value["component"].get<std::string>() : "";
    component = context.findComponent(object, typeName, isA, error);
    if (component < 0) {
        object = -1;
        return false;
    }
    return true;
}

namespace {
bool anyComponent(const Component& /*component*/) { return true; }
}  // namespace

bool FieldCodec<OperationRef>::read(const Json& value, OperationRef& out, const FieldContext& context,
                                    std::string& error) {
    out = OperationRef{};
    if (value.is_null()) {
        return true;
    }
    if (!value.is_object() || !value.contains("operation") || !value["operation"].is_string()) {
        error = "expected {\"object\": path, \"component\": type, \"operation\": name}, got " +
                describeJson(value);
        return false;
    }
    Json reference = value;
    reference.erase("operation");
    int object = -1;
    int component = -1;
    if (!readComponentReference(reference, &anyComponent, context, object, component, error)) {
        return false;
    }
    std::string name = value["operation"].get<std::string>();
    const ComponentType* type = context.componentType(object, component);
    const std::function<void(Component&)>* operation = type ? type->findOperation(name) : nullptr;
    if (!operation) {
        error = (type ? type->name() : std::string("the component")) + " has no operation \"" + name + "\"";
        return false;
    }
    out.target = context.liveComponent(object, component);
    out.operation = operation;
    out.name = std::move(name);
    return true;
}

}  // namespace scurry
