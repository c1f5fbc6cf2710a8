#include "game/game_flow/game_manager.h"

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/game_flow/globals.h"

namespace scurry::game {

void GameManager::registerType(ComponentRegistry& registry) {
    registry.add<GameManager>("GameManager")
        .field("startButton", &GameManager::startButton)
        .field("failPanel", &GameManager::failPanel)
        .field("successPanel", &GameManager::successPanel)
        .field("restartButton", &GameManager::restartButton)
        .field("enemyCount", &GameManager::enemyCount)
        .field("winActive", &GameManager::winActive)
        .operation("StartButton", &GameManager::StartButton)
        .operation("RestartButton", &GameManager::RestartButton)
        .operation("NextButton", &GameManager::NextButton);
}

void GameManager::awake() {
    // The previous scene's manager is gone by now, and its Ref reads as empty.
    if (!Instance) {
        Instance = this;
    }
}

void GameManager::start() {
    Globals::scorePoint = 0;
    // Like every callback, this one ends at the first reference the level scene left unset: a manager
    // without its panels does not register itself either.
    SceneObject* success = require(successPanel, "successPanel");
    if (!success) {
        return;
    }
    success->setActive(false);
    SceneObject* fail = require(failPanel, "failPanel");
    if (!fail) {
        return;
    }
    fail->setActive(false);
    GameManager* hub = require(Instance.get(), "GameManager.Instance");
    if (!hub) {
        return;
    }
    hub->Add_WinObserver(*this);
    hub->Add_LoseObserver(*this);
    hub->Add_EndObserver(*this);
}

void GameManager::update() {
    gameActive = Globals::isGameActive;
}

void GameManager::StartButton() {
    const Input* input = require(engine().services().find<Input>(), "the input service");
    // A press event in a frame without a release does not start play.
    if (!input || !input->pointerUp()) {
        return;
    }
    SceneObject* button = require(startButton, "startButton");
    if (!button) {
        return;
    }
    button->setActive(false);
    Globals::playerControlActive = true;
    Globals::isGameActive = true;
    Globals::startActive = true;
}

void GameManager::RestartButton() {
    stopPlayAndReload();
}

void GameManager::NextButton() {
    stopPlayAndReload();
}

void GameManager::stopPlayAndReload() {
    Globals::playerControlActive = false;
    Globals::isGameActive = false;
    // startActive stays: the routines waiting for the first start go ahead at once next time.
    // Which level the reloaded scene plays is the level loader's business.
    engine().requestSceneLoad(scene().name());
}

void GameManager::WinScenario() {
    Globals::isGameActive = false;
    log().info("winn");
    win_Delay();
}

void GameManager::LoseScenario() {
    Globals::isGameActive = false;
    Globals::playerControlActive = false;
    Fail_Delay();
}

Routine GameManager::win_Delay() {
    co_await seconds(2.0f);
    if (auto* panel = require(successPanel, "successPanel")) {
        panel->setActive(true);
    }
}

Routine GameManager::Fail_Delay() {
    co_await seconds(2.0f);
    if (auto* panel = require(failPanel, "failPanel")) {
        panel->setActive(true);
    }
}

}  // namespace scurry::game
