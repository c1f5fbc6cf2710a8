#include "engine/ui/canvas_scripted_input.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"

namespace scurry {

namespace {

/// Names are not unique (every card has a "Title"), so the first active one wins.
const RectTransform* activeElement(const Scene& scene, std::string_view name) {
    for (const auto& object : scene.objects()) {
        if (object->name() == name && !object->isDestroyed() && object->activeInHierarchy()) {
            if (const auto* rect = object->getComponent<RectTransform>()) {
                return rect;
            }
        }
    }
    return nullptr;
}

}  // namespace

CanvasScriptedInput::CanvasScriptedInput(Engine& engine, ScriptedInput script)
    : ScriptedInput(std::move(script)), engine_(engine) {}

std::optional<Vec2> CanvasScriptedInput::pointerPosition(const ScriptedEvent& event, const Input& input) {
    if (event.element.empty()) {
        return ScriptedInput::pointerPosition(event, input);
    }
    const Scene* scene = engine_.scene();
    if (const RectTransform* rect = scene ? activeElement(*scene, event.element) : nullptr) {
        return rect->screenCenter();
    }
    // Each event is applied once, so this is one line per skipped event.
    engine_.log().warning(file() + ": event " + std::to_string(event.index) +
                          ": no active canvas element \"" + event.element + "\"");
    return std::nullopt;
}

}  // namespace scurry
