#include "game/player/drag_hint.h"

#include <cmath>

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/game_flow/brief_label.h"
#include "game/game_flow/globals.h"
#include "game/game_flow/level_brief.h"

namespace scurry::game {

namespace {
/// The share of each period the finger spends dragging; the rest it rests, lifted, at the start.
constexpr float kDragShare = 0.7f;
/// How far the player's finger moves while down before it counts as a drag (unit: screen pixels, as the
/// pointer reads them).
constexpr float kDragDistance = 30.0f;
}  // namespace

void DragHint::registerType(ComponentRegistry& registry) {
    registry.add<DragHint>("DragHint", "Player")
        .field("hint", &DragHint::hint,
               "the hint's element, hidden until play starts in a level that asks for it")
        .field("finger", &DragHint::finger, "the finger's `RectTransform`, moved up from where it stands")
        .field("reach", &DragHint::reach, "how far the finger drags each time")
        .unit("canvas units")
        .field("period", &DragHint::period, "one press and drag of the finger")
        .unit("s");
}

void DragHint::start() {
    const LevelBrief* brief = briefOf(scene());
    wanted_ = brief && brief->dragHint;
    if (RectTransform* moved = finger.get()) {
        fingerStart_ = moved->anchoredPosition();
    }
    if (SceneObject* shown = hint.get()) {
        shown->setActive(false);
    }
}

void DragHint::update() {
    const Globals* globals = globalsOf(*this);
    SceneObject* shown = wanted_ ? require(hint, "hint") : nullptr;
    if (!globals || !shown) {
        return;
    }
    const bool inPlay = globals->isGameActive && globals->playerControlActive;
    if (inPlay) {
        watchTheFinger();
    }
    const bool show = inPlay && !dragged_;
    if (shown->activeSelf() != show) {
        shown->setActive(show);
        shownFor_ = 0.0f;
    }
    if (show) {
        moveTheFinger(engine().time().deltaTime);
    }
}

void DragHint::watchTheFinger() {
    const Input* input = engine().services().find<Input>();
    if (!input) {
        return;
    }
    if (input->pointerDown()) {
        pressedAt_ = input->pointerPosition();
    } else if (input->pointerHeld() && glm::length(input->pointerPosition() - pressedAt_) >= kDragDistance) {
        dragged_ = true;
    }
}

void DragHint::moveTheFinger(float dt) {
    RectTransform* moved = finger.get();
    if (!moved || period <= 0.0f) {
        return;
    }
    shownFor_ += dt;
    const float phase = std::fmod(shownFor_, period) / period;
    // Eases in and out along the drag, then waits at the start as a finger lifted for the next one.
    const float along = phase < kDragShare ? phase / kDragShare : 0.0f;
    const float eased = along * along * (3.0f - 2.0f * along);
    moved->setAnchoredPosition(fingerStart_ + Vec2(0.0f, reach * eased));
}

}  // namespace scurry::game
