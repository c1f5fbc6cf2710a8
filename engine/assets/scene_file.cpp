/*
 * Turns JSON text into a checked SceneDescription in two passes. The first walks the object tree
 * depth first, storing objects in one flat list and setting each component's raw values aside; the
 * second decodes those values, when references can already be matched against the full list.
 * Problems are appended to the caller's list and reading goes on where it can, so one run can
 * report many. The description is handed back only when that list has not grown.
 */
#include "engine/assets/scene_file.h"

#include "engine/assets/description_context.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/posix_file.h"

namespace scurry {

namespace {

using Json = nlohmann::json;

/// Resolves every reference to nothing: for a component made only to be checked.
class NothingLive : public LiveObjects {
public:
    SceneObject* object(int) const override { return nullptr; }
    Component* component(int, int) const override { return nullptr; }
    SceneObject* sceneObject(std::string_view) const override { return nullptr; }
    Component* sceneComponent(std::string_view, std::string_view, FieldContext::IsA) const override {
        return nullptr;
    }
};

/// One pass over a file's JSON into a description, collecting every problem on the way.
class Parser {
public:
    Parser(const SceneFileReader& reader, std::string file, std::vector<LoadError>& errors)
        : reader_(reader), file_(std::move(file)), errors_(errors) {
        // A template keeps this table; readTop replaces it for a scene. The reader itself is held
        // by reference and must outlive the parser.
        description_.layers = reader.layers;
    }

    SceneDescription& description() { return description_; }

    // An unknown key is reported without stopping the read, while a missing or wrongly shaped root
    // ends it. The object list is then left empty, and decodeFields has nothing to do.
    void readTop(const Json& top, SceneFileKind kind) {
        const char* rootKey = kind == SceneFileKind::Scene ? "objects" : "object";
        if (!top.is_object()) {
            fail("", "",
                 std::string("expected an object with \"") + rootKey + "\", got " + describeJson(top));
            return;
        }
        const bool isScene = kind == SceneFileKind::Scene;
        for (auto it = top.begin(); it != top.end(); ++it) {
            // A template that holds "layers" is told the field is unknown, because its layer names
            // come from the reader's table.
            if (it.key() != rootKey && !(isScene && it.key() == "layers")) {
                fail("", it.key(),
                     std::string("unknown field (a ") +
                         (kind == SceneFileKind::Scene ? "scene" : "template") + " file holds \"" + rootKey +
                         "\")");
            }
        }
        if (!top.contains(rootKey)) {
            fail("", rootKey, "missing");
            return;
        }
        // Objects name layers, so the table comes first.
        if (isScene) {
            // Starts from a fresh table, so a scene without "layers" does not inherit the names
            // the reader was given for templates.
            description_.layers = LayerTable();
            if (top.contains("layers")) {
                readLayerTable(top["layers"]);
            }
        }
        const Json& roots = top[rootKey];
        if (kind == SceneFileKind::Template) {
            readObject(roots, -1, "object");
            return;
        }
        if (!roots.is_array()) {
            fail("", "objects", "expected a list of objects, got " + describeJson(roots));
            return;
        }
        for (std::size_t i = 0; i < roots.size(); ++i) {
            readObject(roots[i], -1, "objects[" + std::to_string(i) + "]");
        }
    }

    /// Every component's fields, decoded once all objects are known so that references can be resolved.
    void decodeFields() {
        DescriptionContext context(description_, reader_.templateExists, reader_.soundExists);
        for (std::size_t i = 0; i < description_.objects.size(); ++i) {
            ObjectDescription& object = description_.objects[i];
            context.setReadingObject(static_cast<int>(i));
            for (std::size_t c = 0; c < object.components.size(); ++c) {
                // The list may already hold problems from the caller or from earlier components,
                // so a change in its size, not its being empty, shows whether this component
                // decoded.
                const std::size_t errorsBefore = errors_.size();
                decodeFields(object.path, fieldValues_[i][c], object.components[c], context);
                if (errors_.size() == errorsBefore) {
                    checkValues(object.path, object.components[c]);
                }
                // Runs even after a field failed, as it depends only on the types of the object's
                // components.
                checkCompanions(object, object.components[c]);
            }
        }
    }

private:
    /// The type's checks of the values taken together, on a component made with them apart from any
    /// scene; only for a component whose fields each decoded, so every problem is told once.
    void checkValues(const std::string& path, const ComponentDescription& component) {
        if (!component.type || component.type->valuesChecks().empty()) {
            return;
        }
        // Fields the file leaves out stay as make() set them, so the checks see those defaults
        // together with the file's values.
        const std::unique_ptr<Component> candidate = component.type->make();
        for (const FieldSetting& setting : component.fields) {
            setting.binding->apply(*candidate, setting.value, NothingLive{});
        }
        for (const ValuesCheck& check : component.type->valuesChecks()) {
            if (const std::optional<FieldProblem> problem = check(*candidate)) {
                fail(path, component.type->name() + "." + problem->field, problem->problem);
            }
        }
    }

    // The companion may stand before or after this component in the list. A component of unknown
    // type cannot count as one, so a misspelled companion type gives two messages: the unknown
    // type and the missing companion.
    void checkCompanions(const ObjectDescription& object, const ComponentDescription& component) {
        if (!component.type) {
            return;
        }
        for (const Companion& companion : component.type->companions()) {
            const bool found = std::any_of(
                object.components.begin(), object.components.end(),
                [&](const auto& other) { return other.type && companion.isA(other.type->prototype()); });
            if (!found) {
                fail(object.path, component.type->name(), companion.problem);
            }
        }
    }

    void decodeFields(const std::string& path, const Json& values, ComponentDescription& component,
                      const DescriptionContext& context) {
        // readComponents has already reported the unknown type, and without a type no field can be
        // looked up.
        if (!component.type) {
            return;
        }
        // JSON objects iterate in the order of their keys' names.
        for (auto it = values.begin(); it != values.end(); ++it) {
            const std::string field = component.type->name() + "." + it.key();
            if (it.key() == kEnabledKey) {
                if (it.value().is_boolean()) {
                    component.enabled = it.value().get<bool>();
                } else {
                    fail(path, field, "expected true or false, got " + describeJson(it.value()));
                }
                continue;
            }
            const FieldBinding* binding = component.type->findField(it.key());
            FieldSetting setting{binding, {}};
            std::string error;
            if (!binding) {
                fail(path, field, "unknown field");
            } else if (!binding->decode(it.value(), context, setting.value, error)) {
                fail(path, field, error);
            } else {
                // Only a setting with a binding and a decoded value gets here, which is why
                // checkValues can use the binding without a null check.
                component.fields.push_back(std::move(setting));
            }
        }
        // Looks at whether the key is present, not whether it decoded, so a required field with a
        // bad value is not also called missing.
        for (const FieldBinding& binding : component.type->fields()) {
            if (binding.required && !values.contains(binding.name)) {
                fail(path, component.type->name() + "." + binding.name,
                     "missing: " + (binding.whenMissing.empty()
                                        ? "the field is required (" + binding.meaning + ")"
                                        : binding.whenMissing));
            }
        }
    }

    // Only records the problem; the caller decides whether to return or go on. An empty path means
    // the problem belongs to the file rather than to one object.
    void fail(const std::string& path, const std::string& field, std::string problem) {
        errors_.push_back(LoadError{file_, path, field, std::move(problem)});
    }

    void readLayerTable(const Json& json) {
        if (!json.is_object()) {
            fail("", "layers",
                 "expected {\"names\": {...}, \"ignoreCollisions\": [...]}, got " + describeJson(json));
            return;
        }
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (it.key() == "names") {
                readLayerNames(it.value());
            } else if (it.key() != "ignoreCollisions") {
                fail("", "layers." + it.key(), "unknown field");
            }
        }
        // Read after the loop because pairs may use names from this file, and "ignoreCollisions"
        // sorts before "names".
        if (json.contains("ignoreCollisions")) {
            readIgnoredPairs(json["ignoreCollisions"]);
        }
    }

    void readLayerNames(const Json& names) {
        if (!names.is_object()) {
            fail("", "layers.names", "expected {\"8\": \"Obstacle\", ...}, got " + describeJson(names));
            return;
        }
        LayerTable& table = description_.layers;
        for (auto it = names.begin(); it != names.end(); ++it) {
            const std::string field = "layers.names." + it.key();
            int layer = -1;
            try {
                std::size_t used = 0;
                // stoi stops at the first character it cannot use: "8x" gives 8 with used at 1,
                // short of the key's 2 characters, so the layer becomes -1. Text without a number,
                // or a number too large for int, throws and ends up as -1 as well.
                layer = std::stoi(it.key(), &used);
                layer = used == it.key().size() ? layer : -1;
            } catch (const std::exception&) {
                layer = -1;
            }
            // The layers kDefaultLayer and kIgnoreRaycastLayer cannot be renamed. The -1 of an
            // unreadable key fails here too, so both cases share one message.
            if (layer < 0 || layer >= kLayerCount || layer == kDefaultLayer || layer == kIgnoreRaycastLayer) {
                fail("", field, "only layers 1 and 3 to 31 can be named");
            } else if (!it.value().is_string() || it.value().get<std::string>().empty()) {
                fail("", field, "expected a name, got " + describeJson(it.value()));
            } else if (table.find(it.value().get<std::string>())) {
                // The table is searched as it fills, so the later key loses. Keys sort as text: if
                // "10" and "8" both say "Target", 10 gets the name and 8 is reported.
                fail("", field, "the name " + it.value().dump() + " is already taken");
            } else {
                table.setName(layer, it.value().get<std::string>());
            }
        }
    }

    void readIgnoredPairs(const Json& pairs) {
        if (!pairs.is_array()) {
            fail("", "layers.ignoreCollisions",
                 "expected a list of [layer, layer] pairs, got " + describeJson(pairs));
            return;
        }
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const std::string field = "layers.ignoreCollisions[" + std::to_string(i) + "]";
            const Json& pair = pairs[i];
            int a = 0;
            int b = 0;
            std::string error;
            if (!pair.is_array() || pair.size() != 2) {
                fail("", field, "expected [layer, layer], got " + describeJson(pair));
            } else if (!readLayer(pair[0], description_.layers, a, error) ||
                       !readLayer(pair[1], description_.layers, b, error)) {
                fail("", field, error);
            } else {
                description_.layers.setCollides(a, b, false);
            }
        }
    }

    void readObject(const Json& json, int parent, const std::string& where) {
        if (!json.is_object()) {
            fail(where, "", "expected an object, got " + describeJson(json));
            return;
        }
        // The index this object will have: nothing is added to the list before the push below, as
        // readProperties does not descend into children.
        const int index = static_cast<int>(description_.objects.size());
        ObjectDescription object;
        object.parent = parent;
        std::string parentPath =
            parent < 0 ? "" : description_.objects[static_cast<std::size_t>(parent)].path + "/";
        if (json.contains("name") && json["name"].is_string() && !json["name"].get<std::string>().empty()) {
            object.name = json["name"].get<std::string>();
            object.path = parentPath + object.name;
        } else {
            // Without a name the position is used, such as "Room/children[1]" below a named
            // parent, so that later messages can still point at the object.
            object.path = parentPath.empty() ? where : parentPath + where;
            fail(object.path, "name",
                 json.contains("name") ? "expected a name, got " + describeJson(json["name"]) : "missing");
        }
        std::vector<Json> fieldValues;
        readProperties(json, object, fieldValues);
        // Both lists grow together so that fieldValues_[i] belongs to objects[i]; decodeFields
        // depends on it.
        description_.objects.push_back(std::move(object));
        fieldValues_.push_back(std::move(fieldValues));
        if (parent < 0) {
            description_.roots.push_back(index);
        } else {
            description_.objects[static_cast<std::size_t>(parent)].children.push_back(index);
        }
        if (json.contains("children")) {
            // Comes last, since a child builds its path from the parent's entry in the list. A
            // root with children A and B, where A has a child C, gives the order root 0, A 1, C 2,
            // B 3.
            readChildren(json["children"], index);
        }
    }

    void readProperties(const Json& json, ObjectDescription& object, std::vector<Json>& fieldValues) {
        std::string error;
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& key = it.key();
            const Json& value = it.value();
            // readObject handles both: the name first, since messages here need the path, and the
            // children once the object is stored.
            if (key == "name" || key == "children") {
                continue;
            } else if (key == "tag") {
                if (value.is_string()) {
                    object.tag = value.get<std::string>();
                } else {
                    fail(object.path, key, "expected a string, got " + describeJson(value));
                }
            } else if (key == "layer") {
                if (!readLayer(value, description_.layers, object.layer, error)) {
                    fail(object.path, key, error);
                }
            } else if (key == "active") {
                if (value.is_boolean()) {
                    object.active = value.get<bool>();
                } else {
                    fail(object.path, key, "expected true or false, got " + describeJson(value));
                }
            } else if (key == "position" || key == "rotation" || key == "scale") {
                Vec3& target = key == "position"   ? object.position
                               : key == "rotation" ? object.rotation
                                                   : object.scale;
                if (!readNumbers(value, &target[0], 3, error)) {
                    fail(object.path, key, error);
                }
            } else if (key == "components") {
                readComponents(value, object, fieldValues);
            } else {
                fail(object.path, key, "unknown field");
            }
        }
    }

    void readComponents(const Json& list, ObjectDescription& object, std::vector<Json>& fieldValues) {
        if (!list.is_array()) {
            fail(object.path, "components", "expected a list, got " + describeJson(list));
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& entry = list[i];
            std::string where = "components[" + std::to_string(i) + "]";
            // The contains test has to come before the lookup: entry is const, and [] on a const
            // JSON object requires the key to exist.
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                fail(object.path, where,
                     "expected {\"type\": name, field: value, ...}, got " + describeJson(entry));
                // Skipped before either list grows, so components and fieldValues stay in step.
                continue;
            }
            std::string typeName = entry["type"].get<std::string>();
            ComponentDescription component;
            component.type = reader_.registry.find(typeName);
            // The component is still kept, with a null type that decodeFields, checkValues and
            // checkCompanions each pass over, so its fields draw no messages of their own.
            if (!component.type) {
                fail(object.path, where + ".type", "unknown component type \"" + typeName + "\"");
            }
            // Works on a copy without "type", because decodeFields takes each remaining key for a
            // field and would report that one as unknown.
            Json values = entry;
            values.erase("type");
            fieldValues.push_back(std::move(values));
            object.components.push_back(std::move(component));
        }
    }

    void readChildren(const Json& children, int parent) {
        // Refers into the object list, which readObject may reallocate, so it is used only before
        // the loop.
        const std::string& parentPath = description_.objects[static_cast<std::size_t>(parent)].path;
        if (!children.is_array()) {
            fail(parentPath, "children", "expected a list of objects, got " + describeJson(children));
            return;
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            readObject(children[i], parent, "children[" + std::to_string(i) + "]");
        }
    }

    const SceneFileReader& reader_;
    std::string file_;
    std::vector<LoadError>& errors_;
    SceneDescription description_;
    /// Each component's field values as the file gives them, per object, until they are decoded.
    std::vector<std::vector<Json>> fieldValues_;
};

}  // namespace

// The name comes from the file name without its last extension: scenes/Level 1.json gives "Level
// 1". A file that cannot be read gives a single error and is not parsed.
std::optional<SceneDescription> SceneFileReader::read(const std::filesystem::path& file, SceneFileKind kind,
                                                      std::vector<LoadError>& errors) const {
    const FileText contents = readFileText(file, kMaxSceneFileBytes);
    if (!contents.read()) {
        errors.push_back(LoadError{file.string(), "", "", "cannot be read: " + contents.problem});
        return std::nullopt;
    }
    return parse(contents.text, file.string(), file.stem().string(), kind, errors);
}

std::optional<SceneDescription> SceneFileReader::parse(std::string_view text, const std::string& file,
                                                       std::string name, SceneFileKind kind,
                                                       std::vector<LoadError>& errors) const {
    const std::size_t errorsBefore = errors.size();
    std::string problem;
    const std::optional<Json> parsed = parseJson(text, problem);
    if (!parsed) {
        errors.push_back(LoadError{file, "", "", problem});
        return std::nullopt;
    }
    const Json& top = *parsed;
    Parser parser(*this, file, errors);
    parser.readTop(top, kind);
    // Runs whether or not readTop found problems, so structural and field errors are reported
    // together.
    parser.decodeFields();
    if (errors.size() != errorsBefore) {
        return std::nullopt;
    }
    // Nothing reads the parser's description after this move; name, file and kind are set here
    // because Parser leaves them at their defaults.
    SceneDescription description = std::move(parser.description());
    description.name = std::move(name);
    description.file = file;
    description.kind = kind;
    return description;
}

// Joins the parts that are set with colons: file "a.json", path "Room" and field "layer" give
// "a.json: Room: layer: " and then the problem.
std::string LoadError::text() const {
    std::string result = file;
    if (!objectPath.empty()) {
        result += ": " + objectPath;
    }
    if (!field.empty()) {
        result += ": " + field;
    }
    // Names come from the file and the command line: odd bytes are shown, never passed on raw.
    return printableText(result + ": " + problem);
}

// One error per line with no newline at the end; an empty list gives an empty string.
std::string describe(const std::vector<LoadError>& errors) {
    std::string result;
    for (const LoadError& error : errors) {
        if (!result.empty()) {
            result += "\n";
        }
        result += error.text();
    }
    return result;
}

}  // namespace scurry
