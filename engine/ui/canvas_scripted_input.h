#pragma once

#include <optional>

#include "engine/core/engine.h"
#include "engine/input/scripted_input.h"

namespace scurry {

/// An input script whose pointer events may name a canvas element instead of a position,
/// `{"t": 1.5, "pointer": "tap", "element": "Start Button"}`: the event happens at the centre of the
/// first object of that name in the engine's current scene that is active in hierarchy and has a
/// RectTransform, as the canvas last laid it out (the previous frame's late layout, or the scene's
/// wake-up in its first frame). With no such element the event is skipped, and the log says so once:
/// `input.json: event 3: no active canvas element "Start Button"`.
class CanvasScriptedInput final : public ScriptedInput {
public:
    /// Plays `script`'s events in `engine`'s scenes.
    CanvasScriptedInput(Engine& engine, ScriptedInput script);

protected:
    std::optional<Vec2> pointerPosition(const ScriptedEvent& event, const Input& input) override;

private:
    Engine& engine_;
};

}  // namespace scurry
