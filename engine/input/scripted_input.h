#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace scurry {

/// One checked event of an input script.
struct ScriptedEvent {
    enum class Action { PointerDown, PointerMove, PointerUp, PointerTap, Key };

    /// Applied in the first frame whose time reaches this (unit: s).
    double time = 0.0;
    Action action = Action::PointerDown;
    /// "x" and "y" of a pointer event (unit: px, origin bottom-left); empty when it names an element.
    std::optional<Vec2> position;
    /// "element" of a pointer event: the canvas element it happens at instead of a position. Only a
    /// subclass that knows the canvas can place it (CanvasScriptedInput, engine/ui).
    std::string element;
    /// The key name of a key event.
    std::string key;
    /// Place in the file, counted from 0, as messages name it.
    int index = 0;
    /// The event as written, for positions worked out from more than "x" and "y".
    nlohmann::json raw;
};

/// Input played from a script, for headless runs and screenshots: a JSON list of timed events,
///
///     [{"t": 1.0, "pointer": "down", "x": 270, "y": 400},
///      {"t": 1.5, "pointer": "move", "x": 300, "y": 420},
///      {"t": 2.0, "pointer": "up", "x": 300, "y": 420},
///      {"t": 3.0, "pointer": "tap", "x": 270, "y": 100},
///      {"t": 3.5, "pointer": "tap", "element": "Start Button"},
///      {"t": 4.0, "key": "Space"}]
///
/// Each event is applied in the first frame whose time (the game time at the end of the frame) reaches
/// its t, in file order, so several can land in one frame. docs/input.md has the whole format.
class ScriptedInput : public InputSource {
public:
    /// Frame times are sums of floats: a frame that ends a hair before t still counts as reaching it.
    static constexpr double kTimeSlack = 1e-6;
    /// The largest script read: an event a frame for an hour is about 13 MB.
    static constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;

    /// The script in `text`, or nothing with `error` saying what is wrong, naming `file` and the event:
    /// `input.json: event 3: "pointer" must be "down", "move", "up" or "tap"`.
    static std::optional<ScriptedInput> parse(std::string_view text, std::string_view file,
                                              std::string& error);
    /// The script in the file at `path`; messages name the path.
    static std::optional<ScriptedInput> load(const std::filesystem::path& path, std::string& error);

    /// Events in time order, as parse makes them; `file` names the script in messages.
    explicit ScriptedInput(std::vector<ScriptedEvent> events, std::string file = {})
        : events_(std::move(events)), file_(std::move(file)) {}

    void poll(Input& input, double time) override;

    const std::vector<ScriptedEvent>& events() const { return events_; }
    /// Events applied so far.
    std::size_t appliedCount() const { return next_; }
    /// Every event has been applied.
    bool finished() const { return next_ == events_.size(); }
    /// The script's name as messages give it: the file or path it was read from.
    const std::string& file() const { return file_; }

protected:
    /// Where a pointer event happens: its x and y, or nothing for an event that names an element.
    /// Returning nothing skips the event.
    virtual std::optional<Vec2> pointerPosition(const ScriptedEvent& event, const Input& input);

private:
    void apply(const ScriptedEvent& event, Input& input);

    std::vector<ScriptedEvent> events_;
    std::string file_;
    std::size_t next_ = 0;
};

}  // namespace scurry
