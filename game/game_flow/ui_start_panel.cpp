#include "game/game_flow/ui_start_panel.h"

#include <algorithm>

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "game/game_flow/game_manager.h"

namespace scurry::game {

namespace {

/// Where the panel waits before it slides in: this far left of the screen's left edge (unit: px).
constexpr float kWaitingX = -200.0f;
/// How far past the right edge the panel slides out (unit: px).
constexpr int kBeyondRight = 500;

/// The screen measured in whole pixels, as the layout's halves and quarters are.
glm::ivec2 wholePixels(const Input& input) {
    return glm::ivec2(static_cast<int>(input.screenSize().x), static_cast<int>(input.screenSize().y));
}

/// Moves the panel a share of its remaining way to `targetX` that grows with the frame's length: a
/// fifth of a second or longer covers all of it.
void approachX(Transform& panel, int targetX, float dt) {
    const float k = std::min(5.0f * dt, 1.0f);
    Vec3 position = panel.position();
    position.x += (static_cast<float>(targetX) - position.x) * k;
    panel.setPosition(position);
}

}  // namespace

void UIStartPanel::registerType(ComponentRegistry& registry) {
    registry.add<UIStartPanel>("UIStartPanel", "Game flow")
        .summary(
            "the start panel: waits off to the side, slides in, shows the start button once in place, and "
            "slides out once the player's tap has started play");
}

void UIStartPanel::start() {
    oldScale = transform().localScale();
    const Input* input = require(engine().services().find<Input>(), "the input service");
    if (!input) {
        return;
    }
    transform().setPosition(Vec3(kWaitingX, static_cast<float>(wholePixels(*input).y * 3 / 4), 0.0f));
    panelPosition();
}

Routine UIStartPanel::panelPosition() {
    float t = 0.0f;
    do {
        if (!slideStep(t, [](glm::ivec2 screen) { return screen.x / 2; })) {
            co_return;
        }
        // A panel that the level scene made narrow widens while it comes in, up to its full width.
        Vec3 scale = transform().localScale();
        if (scale.x < 1.0f) {
            scale.x += 0.5f * engine().time().deltaTime;
            transform().setLocalScale(scale);
        }
        co_await nextFrame();
    } while (t < 1.0f);

    GameManager* hub = hubOf(*this);
    if (!hub) {
        co_return;
    }
    SceneObject* button = hub->startButton.get();
    if (!button) {
        warnOnce("GameManager.startButton", "GameManager.startButton is not set");
        co_return;
    }
    button->setActive(true);

    Tweens* tweens = require(Tweens::of(engine()), "the tween service");
    if (!tweens) {
        co_return;
    }
    // The panel's height swells by 0.2 over its scale at this moment and back, 0.3 s each way.
    sequence =
        tweens->sequence()
            .append(tweens->scaleBy(transform(), Vec3(0.0f, 0.2f, 0.0f), 0.3f).setLoops(-1, LoopType::Yoyo))
            .appendInterval(0.0f)
            .setLoops(-1, LoopType::Yoyo)
            .setRelative(true);

    co_await seconds(1.0f);

    // The pulse never ends by itself, so asking it to complete only stops it mid-swing: the scale the
    // level scene gave the panel is put back by hand.
    sequence.kill(true);
    transform().setLocalScale(oldScale);

    // The panel says what the level is about: it stays until the player's tap has started play and
    // hidden the start button, however long they read.
    // The button is looked up afresh each frame: `until` takes no Ref (engine/core/routine.h).
    co_await until([this] { return !startButtonShown(); });

    t = 0.0f;
    do {
        if (!slideStep(t, [](glm::ivec2 screen) { return screen.x + kBeyondRight; })) {
            co_return;
        }
        co_await nextFrame();
    } while (t < 1.0f);
}

bool UIStartPanel::startButtonShown() {
    const GameManager* hub = hubOf(*this);
    const SceneObject* button = hub ? hub->startButton.get() : nullptr;
    return button && button->activeSelf();
}

bool UIStartPanel::slideStep(float& t, int (*targetX)(glm::ivec2 screen)) {
    // Read every frame: the screen may change size while the panel moves.
    const Input* input = require(engine().services().find<Input>(), "the input service");
    if (!input) {
        return false;
    }
    const float dt = engine().time().deltaTime;
    t += dt;
    approachX(transform(), targetX(wholePixels(*input)), dt);
    return true;
}

}  // namespace scurry::game
