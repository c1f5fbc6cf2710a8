/*
 * Turns a JSON list of timed events into input that is played back frame by frame. Loading reads
 * the text and hands it to parsing, which checks each event in turn and gives up at the first
 * problem, so a script exists only if every event in it passed. Playback walks the checked list
 * with one index, next_, that only moves forward: each poll applies the events that have come due
 * and leaves the rest. That walk relies on the events being in time order, which parsing enforces.
 */
#include "engine/input/scripted_input.h"

#include "engine/core/json_text.h"
#include "engine/core/posix_file.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace scurry {

namespace {

using Json = nlohmann::json;

// Every field an event may have. A misspelt field is reported instead of being silently ignored,
// so a new field must be added here before readEvent can accept it.
constexpr std::array<std::string_view, 6> kFields = {"t", "pointer", "key", "x", "y", "element"};

// Gives nothing both for a value that is not a string and for an unknown word, so readEvent has
// one message for the two cases.
std::optional<ScriptedEvent::Action> pointerAction(const Json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::string& name = value.get_ref<const std::string&>();
    if (name == "down") {
        return ScriptedEvent::Action::PointerDown;
    }
    if (name == "move") {
        return ScriptedEvent::Action::PointerMove;
    }
    if (name == "up") {
        return ScriptedEvent::Action::PointerUp;
    }
    if (name == "tap") {
        return ScriptedEvent::Action::PointerTap;
    }
    return std::nullopt;
}

/// Checks one event; on a problem returns false with `problem` saying what, without the file and event.
bool readEvent(const Json& json, ScriptedEvent& event, std::string& problem) {
    if (!json.is_object()) {
        problem = "expected an object, got " + describeJson(json);
        return false;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (std::find(kFields.begin(), kFields.end(), it.key()) == kFields.end()) {
            problem = "unknown field \"" + it.key() + "\"";
            return false;
        }
    }

    if (!json.contains("t")) {
        problem = "missing \"t\"";
        return false;
    }
    const Json& t = json["t"];
    // The type is tested first because get<double>() throws on a value that is not a number.
    if (!t.is_number() || !std::isfinite(t.get<double>())) {
        problem = "\"t\" must be a number of seconds, got " + describeJson(t);
        return false;
    }
    if (t.get<double>() < 0.0) {
        problem = "\"t\" must not be negative, got " + t.dump();
        return false;
    }
    event.time = t.get<double>();

    const bool isPointer = json.contains("pointer");
    const bool isKey = json.contains("key");
    // Equal flags mean both fields are there or neither is; an event needs exactly one, and the
    // message tells the two cases apart.
    if (isPointer == isKey) {
        problem = isPointer ? "has both \"pointer\" and \"key\"" : "needs \"pointer\" or \"key\"";
        return false;
    }

    if (isKey) {
        // A key happens nowhere on the screen, so a position here is reported as a mistake.
        for (const char* field : {"x", "y", "element"}) {
            if (json.contains(field)) {
                problem = std::string("a key event has no \"") + field + "\"";
                return false;
            }
        }
        const Json& key = json["key"];
        if (!key.is_string()) {
            problem = "\"key\" must be a key name, got " + describeJson(key);
            return false;
        }
        // The names listed in the message are written out by hand: keep them in step with what
        // isKeyName accepts.
        if (!isKeyName(key.get_ref<const std::string&>())) {
            problem = "unknown key name " + key.dump() +
                      " (known: Space, A..Z, 0..9, F1..F12, Escape, Return, Tab, Backspace, Left, Right, "
                      "Up, Down)";
            return false;
        }
        event.action = ScriptedEvent::Action::Key;
        event.key = key.get<std::string>();
        return true;
    }

    const std::optional<ScriptedEvent::Action> action = pointerAction(json["pointer"]);
    if (!action) {
        problem = "\"pointer\" must be \"down\", \"move\", \"up\" or \"tap\"";
        return false;
    }
    event.action = *action;
    // An element replaces the coordinates. The event's position stays empty, which is how
    // pointerPosition later tells the two forms apart.
    if (json.contains("element")) {
        for (const char* axis : {"x", "y"}) {
            if (json.contains(axis)) {
                problem = std::string("has both \"element\" and \"") + axis + "\"";
                return false;
            }
        }
        const Json& element = json["element"];
        if (!element.is_string() || element.get_ref<const std::string&>().empty()) {
            problem = "\"element\" must be the name of a canvas element, got " + describeJson(element);
            return false;
        }
        event.element = element.get<std::string>();
        return true;
    }
    // Suggests "element" only when both coordinates are missing. With "x" alone, the loop below
    // reports the missing "y" instead.
    if (!json.contains("x") && !json.contains("y")) {
        problem = "needs \"x\" and \"y\", or \"element\"";
        return false;
    }
    Vec2 position{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const char* name = axis == 0 ? "x" : "y";
        if (!json.contains(name)) {
            problem = std::string("missing \"") + name + "\"";
            return false;
        }
        const Json& value = json[name];
        // Far past any screen, and where a float still holds whole pixels.
        constexpr double kLargestPixel = 1.0e6;
        // Written as a negated "at most" so that NaN, for which every comparison is false, would
        // be refused too. Both limits are themselves allowed.
        if (!value.is_number() || !(std::abs(value.get<double>()) <= kLargestPixel)) {
            problem = std::string("\"") + name +
                      "\" must be a number of pixels from -1000000 to 1000000, got " + describeJson(value);
            return false;
        }
        position[axis] = value.get<float>();
    }
    event.position = position;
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
