/*
 * Builds an engine, an input and a canvas system around one empty scene, so UI elements can be
 * tested without loading a level. A test lays out elements under the canvas object, then passes
 * `frame` an action on the input; the finger source holds it for the input system while the engine
 * runs one frame of a sixtieth of a second. Listeners placed on elements record the pointer events
 * that reach them as short strings, which the test compares.
 */
#pragma once

// A canvas in an empty scene, with the frame's input fed by the test.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/finger_source.h"
#include "tests/support/recording_listener.h"

namespace scurry::test_support {

// Left at its defaults, a layout is a 100 by 100 element centred on its parent, since anchors and
// pivot are all at one half.
struct RectLayout {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 position{0.0f};
    Vec2 size{100.0f};
};

/// A recording listener that writes down the pointer it hears: "down 100,200", "drag 110,200",
/// "up 100,200", "click".
class PointerListener : public RecordingListener, public PointerHandler {
public:
    using RecordingListener::RecordingListener;
    void onPointerDown(const PointerEvent& e) override { record("down", at(e.position)); }
    void onDrag(const PointerEvent& e) override { record("drag", at(e.position)); }
    void onPointerUp(const PointerEvent& e) override { record("up", at(e.position)); }
    void onPointerClick(const PointerEvent& /*e*/) override { record("click"); }

private:
    // The casts drop the fraction instead of rounding: 110.9 is written as 110, and a position a
    // hair under 200 as 199.
    static std::string at(Vec2 p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
};

class CanvasFixture {
public:
    explicit CanvasFixture(Vec2 screen = Vec2(1080.0f, 1920.0f)) {
        input.setScreenSize(screen);
        inputSystem.setSource(&finger);
        canvasObject.addComponent<Canvas>();
    }

    // Without a `parent` the element goes directly under the canvas; pass another element's
    // transform to nest it.
    RectTransform& element(const char* name, const RectLayout& layout, Transform* parent = nullptr) {
        SceneObject& object = scene.createObject(name, parent ? parent : &canvasObject.transform());
        auto& rect = object.addComponent<RectTransform>();
        rect.anchorMin = layout.anchorMin;
        rect.anchorMax = layout.anchorMax;
        rect.pivot = layout.pivot;
        rect.sizeDelta = layout.size;
        rect.setAnchoredPosition(layout.position);
        return rect;
    }

    /// An image that catches the pointer, with a listener on it.
    PointerListener& listeningImage(const char* name, const RectLayout& layout, Transform* parent = nullptr) {
        RectTransform& rect = element(name, layout, parent);
        rect.object().addComponent<Image>();
        return rect.object().addComponent<PointerListener>();
    }

    /// Runs a frame in which `act` happens to the input first.
    void frame(std::function<void(Input&)> act = {}) {
        // Replaces the action of the frame before, so calling `frame()` with no argument plays a
        // frame without new input.
        finger.next = std::move(act);
        engine.frame(1.0f / 60.0f);
    }

    // The order of these members matters: they are constructed from top to bottom, and the input
    // system, the canvas system and the scene are all made from the engine or input above them.
    // Destruction runs the other way, so the engine goes last.
    Engine engine{1, false};
    Input input;
    InputSystem inputSystem{engine, input};
    FingerSource finger;
    CanvasSystem canvas{engine, input, SCURRY_SOURCE_DIR "/assets"};
    Scene& scene = engine.createEmptyScene("ui");
    SceneObject& canvasObject = scene.createObject("Canvas");
};

}  // namespace scurry::test_support
