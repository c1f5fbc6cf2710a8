#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_handler.h"

namespace scurry {
class ComponentRegistry;
class Image;
class RectTransform;
}  // namespace scurry

namespace scurry::game {

class PlayerController;

/// Which of the stick's axes steer.
enum class JoyStickDirection { Horizontal = 0, Vertical = 1, Both = 2 };

/// The floating stick the player steers with. Where the finger goes down the base jumps to it; dragging
/// away from the base moves the knob and sets a direction and a deflection, which the stick hands to the
/// mouse every frame. Lifting the finger drops the deflection to zero and keeps the direction, so the
/// mouse stops and keeps facing the way it went.
///
/// It sits on a canvas element that catches the pointer (the lower screen); the base and the knob are
/// elements of their own. Positions are screen pixels. The base and the knob (every image on them and
/// below them) are seen only while the finger is down: they fade in when it goes down and out when
/// it lifts, and are hidden before the first touch.
class FloatingJoystick : public Component, public PointerHandler {
public:
    /// The mouse the stick drives: the first one in the scene when the stick is made.
    Ref<PlayerController> control;
    float sensivity = 1.0f;
    JoyStickDirection JoystickDirection = JoyStickDirection::Both;
    Ref<RectTransform> Background;
    /// Placed by its offset from its anchor.
    Ref<RectTransform> Handle;
    float HandleLimit = 1.0f;
    float fadeTime = 0.15f;
    /// The steering direction handed to the mouse; screen up until the first touch.
    Vec2 direction{0.0f, 1.0f};
    /// The deflection handed to the mouse, of length at most 1.
    Vec2 speed{0.0f};
    /// The base's centre: where the finger last went down (unit: px).
    Vec2 JoyPosition{0.0f};

    static void registerType(ComponentRegistry& registry);

    void awake() override;
    void start() override;
    void update() override;

    void onPointerDown(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;

private:
    /// Half the base's width as drawn on the screen (unit: px), or nothing without a base.
    bool radius(float& out);
    void dragTo(Vec2 position);
    void centreKnob();
    /// Moves the fade a frame's share towards shown or hidden and applies it to the images.
    void fade(float dt);

    /// The base's and the knob's images, each with its alpha as the level gave it.
    std::vector<std::pair<Ref<Image>, float>> looks_;
    /// The finger is on the stick.
    bool held_ = false;
    /// How much of the images' own alpha shows: 0 hidden, 1 as given.
    float shown_ = 0.0f;
};

}  // namespace scurry::game
