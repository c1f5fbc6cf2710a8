#include "game/game_flow/game_manager.h"

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/sound_cue.h"
#include "game/game_flow/globals.h"
#include "game/game_flow/wallet.h"

namespace scurry::game {

void GameManager::registerType(ComponentRegistry& registry) {
    registry.add<GameManager>("GameManager", "Game flow")
        .field("startButton", &GameManager::startButton, "the start button")
        .field("failPanel", &GameManager::failPanel, "shown 2 s after a loss; hidden before the first frame")
        .field("successPanel", &GameManager::successPanel,
               "shown 2 s after a win; hidden before the first frame")
        .field("restartButton", &GameManager::restartButton, "")
        .unread()
        .field("followCam", &GameManager::followCam,
               "the `VirtualCamera` that follows the mouse; given priority 1 before the first frame")
        .field("finishCam", &GameManager::finishCam,
               "the finish view's `VirtualCamera`; given priority 0 before the first frame")
        .field("scoreText", &GameManager::scoreText,
               "the gold counter's `Text`; shows the coins collected from the first coin on")
        .field("goldImage", &GameManager::goldImage,
               "the gold icon's `Image`, whose rectangle pulses for each coin")
        .field("enemyCount", &GameManager::enemyCount, "")
        .unit("count")
        .unread()
        .field("winActive", &GameManager::winActive, "")
        .unread()
        .field("tapSound", &GameManager::tapSound, "played by the tap that starts play; none: silent")
        .field("winSound", &GameManager::winSound, "played as a win is told; none: silent")
        .field("loseSound", &GameManager::loseSound, "played as the fail panel shows; none: silent")
        .operation("StartButton", &GameManager::StartButton,
                   "starts play when the pointer was released in that frame, hiding the start button")
        .operation("RestartButton", &GameManager::RestartButton, "reloads the level scene")
        .operation("NextButton", &GameManager::NextButton, "reloads the level scene");
}

GameManager* hubOf(Component& asking) {
    Globals* globals = globalsOf(asking);
    return globals ? asking.require(globals->gameManager.get(), "GameManager.Instance") : nullptr;
}

void GameManager::awake() {
    Globals* globals = globalsOf(*this);
    // The previous scene's manager is gone by now, and its Ref reads as empty.
    if (globals && !globals->gameManager) {
        globals->gameManager = this;
    }
}

void GameManager::start() {
    Globals* globals = globalsOf(*this);
    if (!globals) {
        return;
    }
    // The counter keeps the level scene's own text until the first coin.
    globals->scorePoint = 0;
    globals->levelWon = false;
    globals->lossCause = LossCause::None;
    // Like every callback, this one ends at the first reference the level scene left unset: a manager
    // without its cameras or panels does not register itself either.
    VirtualCamera* follow = require(followCam, "followCam");
    if (!follow) {
        return;
    }
    follow->setPriority(1);
    VirtualCamera* finish = require(finishCam, "finishCam");
    if (!finish) {
        return;
    }
    finish->setPriority(0);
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
    GameManager* hub = require(globals->gameManager.get(), "GameManager.Instance");
    if (!hub) {
        return;
    }
    hub->Add_WinObserver(*this);
    hub->Add_LoseObserver(*this);
    hub->Add_EndObserver(*this);
}

void GameManager::update() {
    Globals* globals = globalsOf(*this);
    if (!globals) {
        return;
    }
    gameActive = globals->isGameActive;
    testKeys();
}

void GameManager::testKeys() {
    const Input* input = require(engine().services().find<Input>(), "the input service");
    if (!input) {
        return;
    }
    // Independent tests: several keys in one frame act in this order.
    if (input->keyDown("Space")) {
        EasyWinForTest();
    }
    if (input->keyDown("O")) {
        Notify_LeftUpObservers();
    }
    if (input->keyDown("P")) {
        Notify_RightUpObservers();
    }
}

void GameManager::EasyWinForTest() {
    Notify_WinObservers();
    // Control stays with the player: the mouse can still be steered after a test win.
    if (Globals* globals = globalsOf(*this)) {
        globals->isGameActive = false;
    }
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
    playCue(*this, tapSound);
    Globals* globals = globalsOf(*this);
    if (!globals) {
        return;
    }
    globals->playerControlActive = true;
    globals->isGameActive = true;
    globals->startActive = true;
}

void GameManager::RestartButton() {
    stopPlayAndReload();
}

void GameManager::NextButton() {
    stopPlayAndReload();
}

void GameManager::stopPlayAndReload() {
    Globals* globals = globalsOf(*this);
    if (!globals) {
        return;
    }
    globals->playerControlActive = false;
    globals->isGameActive = false;
    // startActive stays: the routines waiting for the first start go ahead at once next time.
    // Which level the reloaded scene plays is the level loader's business.
    engine().requestSceneLoad(scene().name());
}

void GameManager::WinScenario() {
    Globals* globals = globalsOf(*this);
    if (!globals) {
        return;
    }
    globals->isGameActive = false;
    log().info("winn");
    playCue(*this, winSound);
    win_Delay();
}

void GameManager::LoseScenario() {
    Globals* globals = globalsOf(*this);
    if (!globals) {
        return;
    }
    globals->isGameActive = false;
    globals->playerControlActive = false;
    Fail_Delay();
}

void GameManager::updateGold() {
    Globals* globals = globalsOf(*this);
    if (!globals) {
        return;
    }
    globals->scorePoint += 1;
    // A coin still in flight when the level was won counts for the wallet too.
    if (auto* settings = engine().services().find<SettingsStore>()) {
        bankLateCoin(*settings, *globals);
    }
    Text* counter = require(scoreText, "scoreText");
    if (!counter) {
        return;
    }
    counter->setText(std::to_string(globals->scorePoint));
    setScaleGold();
    // The level scene gives the manager its coin sound; without a source the counter stays silent.
    if (AudioSource* source = getComponent<AudioSource>()) {
        source->play();
    }
}

Routine GameManager::setScaleGold() {
    // Grows by the time so far rather than by the frame, so the pulse quickens towards the end of each
    // half. Pulses of coins that arrive close together run side by side and add up.
    const auto resize = [this](float by) {
        Image* icon = require(goldImage, "goldImage");
        RectTransform* rect =
            icon ? require(icon->getComponent<RectTransform>(), "goldImage's rectangle") : nullptr;
        if (!rect) {
            return false;
        }
        rect->setSize(rect->size() + Vec2(by));
        return true;
    };
    float t = 0.0f;
    do {
        t += engine().time().deltaTime;
        if (!resize(10.0f * t)) {
            co_return;
        }
        co_await nextFrame();
    } while (t < 0.1f);
    t = 0.0f;
    do {
        t += engine().time().deltaTime;
        if (!resize(-10.0f * t)) {
            co_return;
        }
        co_await nextFrame();
    } while (t < 0.1f);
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
        playCue(*this, loseSound);
    }
}

}  // namespace scurry::game
