#include "game/props/color_tween.h"

#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/render/render_components.h"
#include "engine/tween/tweens.h"
#include "game/game_flow/globals.h"

namespace scurry::game {

namespace {
/// Each object's turn, one way, and how much brighter it gets on every channel.
constexpr float kStepSeconds = 0.5f;
constexpr Vec4 kStepBy{0.1f};
}  // namespace

void ColorTween::registerType(ComponentRegistry& registry) {
    registry.add<ColorTween>("ColorTween", "Props")
        .field("objects", &ColorTween::objects,
               "pulsed one after another once play has started, each 0.5 s brighter by 0.1 on every channel, "
               "then back from the last to the first, without end; each with a `MeshRenderer`")
        .field("colorStart", &ColorTween::colorStart, "")
        .unit("fraction")
        .unread()
        .field("colorEnd", &ColorTween::colorEnd, "")
        .unit("fraction")
        .unread()
        .field("duration", &ColorTween::duration, "")
        .unit("s")
        .unread();
}

void ColorTween::awake() {
    objectsMat.assign(objects.size(), nullptr);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SceneObject* entry = require(objects[i], "objects[" + std::to_string(i) + "]");
        if (!entry) {
            return;
        }
        objectsMat[i] = require(entry->getComponent<MeshRenderer>(), "the MeshRenderer of " + entry->path());
        if (!objectsMat[i]) {
            return;
        }
    }
}

void ColorTween::start() {
    startUp();
}

Routine ColorTween::startUp() {
    const Globals* globals = globalsOf(*this);
    if (!globals) {
        co_return;
    }
    co_await until([globals] { return globals->startActive; });
    colorSet();
}

void ColorTween::colorSet() {
    Tweens* tweens = require(Tweens::of(engine()), "the tween service");
    if (!tweens) {
        return;
    }
    // Looping and relative before the tweens go in (nothing runs before the frame's advance): a pulse
    // cut short by a missing renderer still only brightens the objects before it.
    sequence = tweens->sequence().setLoops(-1, LoopType::Yoyo).setRelative();
    for (std::size_t i = 0; i < objectsMat.size(); ++i) {
        MeshRenderer* renderer = require(objectsMat[i], "objectsMat[" + std::to_string(i) + "]");
        if (!renderer) {
            return;
        }
        sequence.append(tweens->colorTo(*renderer, kStepBy, kStepSeconds).setEase(Ease::InOutSine));
    }
}

}  // namespace scurry::game
