#include "game/player/floating_joystick.h"

#include <algorithm>
#include <array>

#include "engine/assets/component_registry.h"
#include "engine/assets/enum_codec.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/player/player_controller.h"

namespace scurry {

inline constexpr std::array<EnumName<game::JoyStickDirection>, 3> kJoyStickDirections{
    {{"Horizontal", game::JoyStickDirection::Horizontal},
     {"Vertical", game::JoyStickDirection::Vertical},
     {"Both", game::JoyStickDirection::Both}}};

template <>
struct FieldCodec<game::JoyStickDirection> : EnumCodec<game::JoyStickDirection, kJoyStickDirections> {};

}  // namespace scurry

namespace scurry::game {

void FloatingJoystick::registerType(ComponentRegistry& registry) {
    registry.add<FloatingJoystick>("FloatingJoystick", "Player")
        .field("sensivity", &FloatingJoystick::sensivity,
               "how far the knob moves from the base's centre at full deflection, in twentieths of the "
               "base's width")
        .unit("×")
        .field("JoystickDirection", &FloatingJoystick::JoystickDirection, "the axes that steer")
        .field("Background", &FloatingJoystick::Background,
               "the base's `RectTransform`: jumps to where the finger goes down; half its width on the "
               "screen is "
               "the stick's reach")
        .field("Handle", &FloatingJoystick::Handle,
               "the knob's `RectTransform`, a child of the base anchored at its centre")
        .field("HandleLimit", &FloatingJoystick::HandleLimit, "a further scale of the knob's travel")
        .unit("×")
        .field("fadeTime", &FloatingJoystick::fadeTime,
               "how long the base and the knob take to fade in when the finger goes down and out when it "
               "lifts; 0 shows and hides them at once")
        .unit("s");
}

void FloatingJoystick::awake() {
    // Only a mouse that exists now: the stick must be made with or after the level's mouse.
    control = scene().findObjectOfType<PlayerController>();
}

void FloatingJoystick::start() {
    looks_.clear();
    const auto take = [this](RectTransform* element) {
        if (!element) {
            return;
        }
        for (Image* image : element->object().getComponentsInChildren<Image>(true)) {
            const bool known = std::any_of(looks_.begin(), looks_.end(),
                                           [image](const auto& look) { return look.first.get() == image; });
            if (!known) {
                looks_.emplace_back(image, image->color.a);
            }
        }
    };
    take(Background.get());
    // The knob is usually below the base, but need not be.
    take(Handle.get());
    shown_ = 0.0f;
    fade(0.0f);
}

void FloatingJoystick::update() {
    fade(engine().time().deltaTime);
    if (PlayerController* mouse = control.get()) {
        // Whatever the state of play: the mouse decides whether to act.
        mouse->Control(speed, direction);
    }
}

void FloatingJoystick::onPointerDown(const PointerEvent& event) {
    held_ = true;
    // Measured from where the finger went down last time, so a new touch turns the mouse towards it.
    dragTo(event.position);
    JoyPosition = event.position;
    if (RectTransform* base = require(Background, "Background")) {
        base->transform().setPosition(Vec3(event.position, 0.0f));
    }
    centreKnob();
}

void FloatingJoystick::onDrag(const PointerEvent& event) {
    dragTo(event.position);
}

void FloatingJoystick::onPointerUp(const PointerEvent& /*event*/) {
    held_ = false;
    speed = Vec2(0.0f);
    centreKnob();
}

bool FloatingJoystick::radius(float& out) {
    RectTransform* base = require(Background, "Background");
    if (!base) {
        return false;
    }
    // The base's width on the screen, so that the reach matches the drawn base at any screen size.
    out = 0.5f * base->width() * base->transform().lossyScale().x;
    return true;
}

void FloatingJoystick::dragTo(Vec2 position) {
    float reach = 0.0f;
    if (!radius(reach)) {
        return;
    }
    const Vec2 offset = position - JoyPosition;
    if (glm::length(offset) > reach || reach <= 0.0f) {
        // Beyond the reach only the direction follows; the deflection keeps its last value. A base
        // without width has no reach at all.
        direction = normalizedOrZero(offset);
    } else {
        speed = offset / reach;
        direction = offset / reach;
    }
    if (JoystickDirection == JoyStickDirection::Horizontal) {
        direction.y = speed.y = 0.0f;
    } else if (JoystickDirection == JoyStickDirection::Vertical) {
        direction.x = speed.x = 0.0f;
    }
    RectTransform* knob = require(Handle, "Handle");
    RectTransform* base = require(Background, "Background");
    if (!knob || !base) {
        return;
    }
    knob->setAnchoredPosition(direction * sensivity * base->width() / 20.0f * HandleLimit);
}

void FloatingJoystick::centreKnob() {
    if (RectTransform* knob = require(Handle, "Handle")) {
        knob->setAnchoredPosition(Vec2(0.0f));
    }
}

void FloatingJoystick::fade(float dt) {
    const float goal = held_ ? 1.0f : 0.0f;
    if (fadeTime <= 0.0f) {
        shown_ = goal;
    } else {
        const float step = dt / fadeTime;
        shown_ = held_ ? std::min(shown_ + step, goal) : std::max(shown_ - step, goal);
    }
    for (auto& [image, alpha] : looks_) {
        if (Image* look = image.get()) {
            look->color.a = alpha * shown_;
        }
    }
}

}  // namespace scurry::game
