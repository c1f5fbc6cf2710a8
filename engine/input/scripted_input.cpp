#include "engine/input/scripted_input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "engine/assets/enum_codec.h"
#include "engine/assets/field_codec.h"
#include "engine/core/json_text.h"
#include "engine/core/posix_file.h"

namespace scurry {

namespace {

// What the fields of an event hold. Each is read by a field codec, as the fields of a scene are, and
// each codec words what is wrong with a value as the rest of a sentence that starts with the field's
// name: `"x" must be a number of pixels ...`.

/// Game time (unit: s), 0 or more; a double, as poll is given the time.
struct Seconds {
    double value = 0.0;
};

/// What the pointer does.
struct PointerAction {
    ScriptedEvent::Action action = ScriptedEvent::Action::PointerDown;
};

constexpr std::array<EnumName<ScriptedEvent::Action>, 4> kPointerActions{{
    {"down", ScriptedEvent::Action::PointerDown},
    {"move", ScriptedEvent::Action::PointerMove},
    {"up", ScriptedEvent::Action::PointerUp},
    {"tap", ScriptedEvent::Action::PointerTap},
}};

/// A key, by any text; whether Input knows the name is the key event's own check.
struct KeyName {
    std::string name;
};

/// A place on the screen along one axis (unit: px).
struct Pixels {
    float value = 0.0f;
};

/// The name of a canvas element, never empty.
struct ElementName {
    std::string name;
};

/// A script names nothing of a scene: no objects, components, templates or layers. The codecs of its
/// fields never ask, and would be told there is nothing.
class ScriptContext final : public FieldContext {
public:
    int findObject(std::string_view /*path*/, std::string& error) const override {
        error = "an input script names no objects";
        return -1;
    }
    int findComponent(int /*object*/, std::string_view /*typeName*/, IsA /*isA*/,
                      std::string& error) const override {
        error = "an input script names no components";
        return -1;
    }
    bool hasTemplate(std::string_view /*name*/) const override { return false; }
    const LayerTable& layers() const override { return layers_; }

private:
    LayerTable layers_;
};

const FieldContext& scriptContext() {
    static const ScriptContext context;
    return context;
}

}  // namespace

// Only read and kind: a script has no defaults to show.

template <>
struct FieldCodec<Seconds> {
    static bool read(const Json& value, Seconds& out, const FieldContext& /*context*/, std::string& error) {
        if (!value.is_number() || !std::isfinite(value.get<double>())) {
            error = "must be " + kind() + ", got " + describeJson(value);
            return false;
        }
        if (value.get<double>() < 0.0) {
            error = "must not be negative, got " + value.dump();
            return false;
        }
        out.value = value.get<double>();
        return true;
    }
    static std::string kind() { return "a number of seconds"; }
};

template <>
struct FieldCodec<PointerAction> {
    static bool read(const Json& value, PointerAction& out, const FieldContext& /*context*/,
                     std::string& error) {
        std::string notOne;
        if (!readEnumName<ScriptedEvent::Action>(value, out.action, kPointerActions, notOne)) {
            error = "must be " + kind();
            return false;
        }
        return true;
    }
    /// "\"down\", \"move\", \"up\" or \"tap\"".
    static std::string kind() {
        std::string text;
        for (std::size_t i = 0; i < kPointerActions.size(); ++i) {
            text += (i == 0                            ? ""
                     : i + 1 == kPointerActions.size() ? " or "
                                                       : ", ") +
                    showText(std::string(kPointerActions[i].first));
        }
        return text;
    }
};

template <>
struct FieldCodec<KeyName> {
    static bool read(const Json& value, KeyName& out, const FieldContext& context, std::string& error) {
        std::string notText;
        if (!decodeField<std::string>(value, out.name, context, notText)) {
            error = "must be " + kind() + ", got " + describeJson(value);
            return false;
        }
        return true;
    }
    static std::string kind() { return "a key name"; }
};

// Far past any screen, and where a float still holds whole pixels: the bound of every number field.
static_assert(kLargestFieldNumber == 1.0e6, "the message below gives the bound");

template <>
struct FieldCodec<Pixels> {
    static bool read(const Json& value, Pixels& out, const FieldContext& context, std::string& error) {
        std::string notNumber;
        if (!decodeField<float>(value, out.value, context, notNumber)) {
            error = "must be " + kind() + ", got " + describeJson(value);
            return false;
        }
        return true;
    }
    static std::string kind() { return "a number of pixels from -1000000 to 1000000"; }
};

template <>
struct FieldCodec<ElementName> {
    static bool read(const Json& value, ElementName& out, const FieldContext& context, std::string& error) {
        std::string notText;
        if (!decodeField<std::string>(value, out.name, context, notText) || out.name.empty()) {
            error = "must be " + kind() + ", got " + describeJson(value);
            return false;
        }
        return true;
    }
    static std::string kind() { return "the name of a canvas element"; }
};

namespace {

/// An event's fields as decoded.
struct EventValues {
    Seconds t;
    PointerAction pointer;
    KeyName key;
    Pixels x;
    Pixels y;
    ElementName element;
};

/// The events that have a field. "pointer" and "key" say which sort an event is, and "element" which
/// sort of pointer event; an event has every field of its sort and no other.
enum class Takes { Every, Pointer, Key, Position, Element };

/// One field an event may have.
struct EventField {
    std::string_view name;
    Takes takes;
    /// Decodes the value into the field's place in EventValues, by the codec of that place's type.
    bool (*decode)(const Json& value, EventValues& values, std::string& error);
};

template <auto kPlace>
bool decodeInto(const Json& value, EventValues& values, std::string& error) {
    using Value = std::remove_reference_t<decltype(values.*kPlace)>;
    return decodeField<Value>(value, values.*kPlace, scriptContext(), error);
}

/// Every field, in the order an event's are read.
constexpr std::array<EventField, 6> kEventFields{{
    {"t", Takes::Every, &decodeInto<&EventValues::t>},
    {"pointer", Takes::Pointer, &decodeInto<&EventValues::pointer>},
    {"key", Takes::Key, &decodeInto<&EventValues::key>},
    {"x", Takes::Position, &decodeInto<&EventValues::x>},
    {"y", Takes::Position, &decodeInto<&EventValues::y>},
    {"element", Takes::Element, &decodeInto<&EventValues::element>},
}};

bool hasField(const Json& json, std::string_view name) {
    return json.contains(std::string(name));
}

bool isEventField(std::string_view name) {
    for (const EventField& field : kEventFields) {
        if (field.name == name) {
            return true;
        }
    }
    return false;
}

/// Decodes every field the sort `takes` has, in table order; each must be there.
bool readFields(const Json& json, Takes takes, EventValues& values, std::string& problem) {
    for (const EventField& field : kEventFields) {
        if (field.takes != takes) {
            continue;
        }
        const std::string name(field.name);
        if (!json.contains(name)) {
            problem = "missing \"" + name + "\"";
            return false;
        }
        std::string error;
        if (!field.decode(json[name], values, error)) {
            problem = "\"" + name + "\" " + error;
            return false;
        }
    }
    return true;
}

/// Refuses the first field there of the sorts `others`: `problem` is `saying` and its name.
bool refuseFields(const Json& json, std::initializer_list<Takes> others, std::string_view saying,
                  std::string& problem) {
    for (const EventField& field : kEventFields) {
        if (std::find(others.begin(), others.end(), field.takes) != others.end() &&
            hasField(json, field.name)) {
            problem = std::string(saying) + "\"" + std::string(field.name) + "\"";
            return false;
        }
    }
    return true;
}

/// Checks one event; on a problem returns false with `problem` saying what, without the file and event.
bool readEvent(const Json& json, ScriptedEvent& event, std::string& problem) {
    if (!json.is_object()) {
        problem = "expected an object, got " + describeJson(json);
        return false;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!isEventField(it.key())) {
            problem = "unknown field \"" + it.key() + "\"";
            return false;
        }
    }

    EventValues values;
    if (!readFields(json, Takes::Every, values, problem)) {
        return false;
    }
    event.time = values.t.value;

    const bool isPointer = hasField(json, "pointer");
    const bool isKey = hasField(json, "key");
    if (isPointer == isKey) {
        problem = isPointer ? "has both \"pointer\" and \"key\"" : "needs \"pointer\" or \"key\"";
        return false;
    }

    if (isKey) {
        if (!refuseFields(json, {Takes::Position, Takes::Element}, "a key event has no ", problem) ||
            !readFields(json, Takes::Key, values, problem)) {
            return false;
        }
        if (!isKeyName(values.key.name)) {
            problem = "unknown key name " + showText(values.key.name) +
                      " (known: Space, A..Z, 0..9, F1..F12, Escape, Return, Tab, Backspace, Left, Right, "
                      "Up, Down)";
            return false;
        }
        event.action = ScriptedEvent::Action::Key;
        event.key = values.key.name;
        return true;
    }

    if (!readFields(json, Takes::Pointer, values, problem)) {
        return false;
    }
    event.action = values.pointer.action;
    if (hasField(json, "element")) {
        if (!refuseFields(json, {Takes::Position}, "has both \"element\" and ", problem) ||
            !readFields(json, Takes::Element, values, problem)) {
            return false;
        }
        event.element = values.element.name;
        return true;
    }
    if (!hasField(json, "x") && !hasField(json, "y")) {
        problem = "needs \"x\" and \"y\", or \"element\"";
        return false;
    }
    if (!readFields(json, Takes::Position, values, problem)) {
        return false;
    }
    event.position = Vec2(values.x.value, values.y.value);
    return true;
}

}  // namespace

// On failure `error` is set and nothing is returned, even if earlier events were good. On success
// `error` is left as it was. An empty list is a valid script that is finished from the start.
std::optional<ScriptedInput> ScriptedInput::parse(std::string_view text, std::string_view file,
                                                  std::string& error) {
    const std::string prefix = std::string(file) + ": ";
    std::string notJson;
    const std::optional<Json> parsed = parseJson(text, notJson);
    if (!parsed) {
        error = prefix + notJson;
        return std::nullopt;
    }
    const Json& top = *parsed;
    if (!top.is_array()) {
        error = prefix + "expected a list of events, got " + describeJson(top);
        return std::nullopt;
    }

    std::vector<ScriptedEvent> events;
    events.reserve(top.size());
    for (std::size_t i = 0; i < top.size(); ++i) {
        ScriptedEvent event;
        event.index = static_cast<int>(i);
        std::string problem;
        if (!readEvent(top[i], event, problem)) {
            error = prefix + "event " + std::to_string(i) + ": " + problem;
            return std::nullopt;
        }
        // Equal times pass: 1.0 followed by 1.0 is fine and keeps file order, while 2.0 followed
        // by 1.5 is refused. Since each event is compared with its neighbour, the whole list ends
        // up sorted.
        if (!events.empty() && event.time < events.back().time) {
            error = prefix + "event " + std::to_string(i) + ": \"t\" is " + top[i]["t"].dump() +
                    ", before event " + std::to_string(i - 1) + "'s " + top[i - 1]["t"].dump() +
                    " (events go in time order)";
            return std::nullopt;
        }
        event.raw = top[i];
        events.push_back(std::move(event));
    }
    return ScriptedInput(std::move(events), std::string(file));
}

// Both failures, reading and parsing, reach the caller through `error`, passed through
// printableText because the path and the script's own text can appear in it.
std::optional<ScriptedInput> ScriptedInput::load(const std::filesystem::path& path, std::string& error) {
    FileText contents = readFileText(path, kMaxScriptBytes);
    if (!contents.read()) {
        error = printableText(path.string() + ": cannot be read: " + contents.problem);
        return std::nullopt;
    }
    std::optional<ScriptedInput> script = parse(contents.text, path.string(), error);
    error = printableText(error);
    return script;
}

// Stops at the first event not yet due, so the cost per frame does not grow with the length of the
// script. After a long frame it catches up: with events at 1.0, 1.2 and 1.5, a jump from 0.9 to
// 1.3 applies the first two. A frame time of 0.9999995 already counts as reaching 1.0, being
// within the slack.
void ScriptedInput::poll(Input& input, double time) {
    while (next_ < events_.size() && time >= events_[next_].time - kTimeSlack) {
        apply(events_[next_], input);
        // Counts an event that apply skipped as well, so an event without a position cannot hold
        // up those behind it.
        ++next_;
    }
}

// An event that names an element has no position here, so this version leads apply to skip it.
std::optional<Vec2> ScriptedInput::pointerPosition(const ScriptedEvent& event, const Input& /*input*/) {
    return event.position;
}

void ScriptedInput::apply(const ScriptedEvent& event, Input& input) {
    // Keys are dealt with before a position is asked for, as they have none and would otherwise be
    // skipped.
    if (event.action == ScriptedEvent::Action::Key) {
        input.pressKey(event.key);
        return;
    }
    const std::optional<Vec2> position = pointerPosition(event, input);
    if (!position) {
        return;
    }
    switch (event.action) {
        case ScriptedEvent::Action::PointerDown:
            input.pressPointer(*position);
            break;
        case ScriptedEvent::Action::PointerMove:
            input.movePointer(*position);
            break;
        case ScriptedEvent::Action::PointerUp:
            input.releasePointer(*position);
            break;
        case ScriptedEvent::Action::PointerTap:
            // Press and release arrive within one poll, so a tap begins and ends in the same
            // frame.
            input.pressPointer(*position);
            input.releasePointer(*position);
            break;
        // Already handled above; listed so that the switch names each action.
        case ScriptedEvent::Action::Key:
            break;
    }
}

}  // namespace scurry
