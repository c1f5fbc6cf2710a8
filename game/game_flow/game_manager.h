#pragma once

#include "engine/assets/sound_ref.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/game_flow/observers.h"

namespace scurry {
class ComponentRegistry;
class Image;
class Text;
class VirtualCamera;
}  // namespace scurry

namespace scurry::game {

/// The level scene's manager and the game's event hub. The first live manager of a session becomes its
/// hub (`Globals::gameManager`) when it is created; every observer registers with the hub before its
/// first frame and stays registered until the scene goes away.
///
/// It also runs a level's life: the start button starts play; a win or a loss stops it, and the success
/// or fail panel is shown two seconds later; the next and restart buttons reload the scene. It counts
/// the gold and pulses the gold icon for each coin, gives the two cameras their starting priorities,
/// and has development keys: Space wins, O and P raise the left and right platforms.
class GameManager : public Component, public IWinObserver, public ILoseObserver, public IEndGameObserver {
public:
    /// A copy of Globals::isGameActive, refreshed every frame; nothing reads it.
    bool gameActive = false;
    Ref<SceneObject> startButton;
    Ref<SceneObject> failPanel;
    Ref<SceneObject> successPanel;
    Ref<SceneObject> restartButton;
    Ref<VirtualCamera> followCam;
    /// Priority 0 until the finish raises it.
    Ref<VirtualCamera> finishCam;
    Ref<Text> scoreText;
    Ref<Image> goldImage;
    int enemyCount = 0;
    bool winActive = false;
    /// The sounds of the level's moments: the tap that starts play, the win, and the fail card.
    SoundRef tapSound;
    SoundRef winSound;
    SoundRef loseSound;

    ObserverList<IEndGameObserver> endGameObservers;
    ObserverList<IWinObserver> winObservers;
    ObserverList<ILoseObserver> loseObservers;
    ObserverList<IRightPlatformUp> rightPlatformUpObservers;
    ObserverList<ILeftPlatformUp> leftPlatformUpObservers;

    static void registerType(ComponentRegistry& registry);

    void Add_WinObserver(IWinObserver& observer) { winObservers.add(observer); }
    void Remove_WinObserver(IWinObserver& observer) { winObservers.remove(observer); }
    void Notify_WinObservers() {
        winObservers.notify([](IWinObserver& o) { o.WinScenario(); });
    }
    void Add_LoseObserver(ILoseObserver& observer) { loseObservers.add(observer); }
    void Remove_LoseObserver(ILoseObserver& observer) { loseObservers.remove(observer); }
    void Notify_LoseObservers() {
        loseObservers.notify([](ILoseObserver& o) { o.LoseScenario(); });
    }
    void Add_EndObserver(IEndGameObserver& observer) { endGameObservers.add(observer); }
    void Remove_EndObserver(IEndGameObserver& observer) { endGameObservers.remove(observer); }
    void Notify_GameEndObservers() {
        endGameObservers.notify([](IEndGameObserver& o) { o.GameEnd(); });
    }
    void Add_RightUpObserver(IRightPlatformUp& observer) { rightPlatformUpObservers.add(observer); }
    void Remove_RightUpObserver(IRightPlatformUp& observer) { rightPlatformUpObservers.remove(observer); }
    void Notify_RightUpObservers() {
        rightPlatformUpObservers.notify([](IRightPlatformUp& o) { o.ThrowRightPlatform(); });
    }
    void Add_LeftUpObserver(ILeftPlatformUp& observer) { leftPlatformUpObservers.add(observer); }
    void Remove_LeftUpObserver(ILeftPlatformUp& observer) { leftPlatformUpObservers.remove(observer); }
    void Notify_LeftUpObservers() {
        leftPlatformUpObservers.notify([](ILeftPlatformUp& o) { o.ThrowLeftPlatform(); });
    }

    void awake() override;
    void start() override;
    void update() override;

    /// The start button's press: starts play when the pointer was released in this frame.
    void StartButton();
    void RestartButton();
    void NextButton();
    void WinScenario() override;
    void LoseScenario() override;
    void GameEnd() override {}
    /// A coin reached the counter: one more gold, shown, a pulse of the icon, and the sound of the
    /// manager's own AudioSource when it has one.
    void updateGold();
    /// The Space key: a win as if the level had been finished; the player keeps control.
    void EasyWinForTest();

private:
    Routine win_Delay();
    Routine Fail_Delay();
    Routine setScaleGold();
    void testKeys();
    void stopPlayAndReload();
};

/// The hub of the session `asking` runs in, or nullptr after `asking` warned once that it is missing.
GameManager* hubOf(Component& asking);

}  // namespace scurry::game
