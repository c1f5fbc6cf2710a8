/*
 * Turns the hub's two platform announcements into a throw of the player's figure. `start`
 * registers the handler for both sides, and each callback passes its side's sign to `fling`. The
 * level is lost only when `fling` returns the figure, which it does after the impulse has been
 * applied; a figure on the other side or a missing reference leaves the level as it was.
 */
#include "game/mechanics/input_handler.h"

#include "engine/assets/component_registry.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/game_flow/game_manager.h"
#include "game/game_flow/globals.h"

namespace scurry::game {

void InputHandler::registerType(ComponentRegistry& registry) {
    registry.add<InputHandler>("InputHandler", "Mechanics")
        .summary(
            "flings the player's figure towards (0, 10, 10) with an impulse of 5000 N·s on its pelvis when "
            "the "
            "platform on its side (by the sign of its world x) goes up, and loses the level; a right throw "
            "also takes the figure off its parent")
        .field("player", &InputHandler::player, "the player's figure; its world x decides its side")
        .field("pelvis", &InputHandler::pelvis, "the figure's pelvis, an object with a `Rigidbody`");
}

void InputHandler::awake() {
    Globals* globals = globalsOf(*this);
    if (globals && !globals->inputHandler) {
        globals->inputHandler = this;
    }
}

void InputHandler::start() {
    GameManager* hub = hubOf(*this);
    if (!hub) {
        return;
    }
    hub->Add_LeftUpObserver(*this);
    hub->Add_RightUpObserver(*this);
}

void InputHandler::ThrowLeftPlatform() {
    if (fling(-1.0f)) {
        loseLevel();
    }
}

void InputHandler::ThrowRightPlatform() {
    SceneObject* figure = fling(1.0f);
    if (!figure) {
        return;
    }
    figure->transform().setParent(nullptr, true);
    loseLevel();
}

// Multiplying by `side` lets one comparison serve both platforms: at x = -2, side -1 gives 2 and
// throws, side 1 gives -2 and does not.
SceneObject* InputHandler::fling(float side) {
    SceneObject* figure = require(player, "player");
    if (!figure) {
        return nullptr;
    }
    const Vec3 at = figure->transform().position();
    // Strictly on its side: a figure on the centre line belongs to neither platform.
    if (!(at.x * side > 0.0f)) {
        return nullptr;
    }
    // Off the centre line, the figure is never at the target itself.
    const Vec3 towards = glm::normalize(kThrowTarget - at);
    SceneObject* hip = require(pelvis, "pelvis");
    Rigidbody* body = hip ? require(hip->getComponent<Rigidbody>(), "pelvis's Rigidbody") : nullptr;
    if (!body) {
        return nullptr;
    }
    // The direction is taken from the figure's position, not the pelvis's, and has length 1. From
    // (-2, 0, 0) the way is (2, 10, 10), about 14.28 m long, so the impulse is roughly (700, 3501,
    // 3501).
    body->addForce(towards * kThrowImpulse, ForceMode::Impulse);
    return figure;
}

// The cause is stored first, so it is already set when `LoseScenario` runs.
void InputHandler::loseLevel() {
    if (Globals* globals = globalsOf(*this)) {
        globals->lossCause = LossCause::Thrown;
    }
    if (GameManager* hub = hubOf(*this)) {
        hub->LoseScenario();
    }
}

}  // namespace scurry::game
