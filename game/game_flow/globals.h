#pragma once

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace scurry::game {

class GameManager;
class InputHandler;

/// How a level was lost, for the fail card's words: set by whoever tells the loss, just before.
enum class LossCause { None, Caught, Thrown, HamsterCaught };

/// Flags, counters and hubs shared by the whole game: one object per session, which the session owns
/// and provides among the engine's services, where components find it (`globalsOf`). A new session
/// starts with the values below; a scene reload keeps them all, so the level being played
/// (`currentLevelIndex`) and the first start (`startActive`) carry over from one level load to the
/// next. Only the components put back what they put back when a level loads: the hub's start sets the
/// score to 0, the route's start its target to the first, the level loader's start the level count.
/// Two sessions in one process share none of it.
struct Globals {
    /// The player may steer the mouse.
    bool playerControlActive = false;
    /// Set by the characters' start-up; nothing reads it.
    bool aiControlActive = false;
    /// A level is in play: from the start button until a win, a loss or a reload.
    bool isGameActive = false;
    /// Nothing sets or reads it.
    bool hamsterRubActive = false;
    /// The start button has been pressed at least once in this session; never cleared.
    bool startActive = false;
    /// Coins collected in this scene.
    int scorePoint = 0;
    /// This scene's level has been won and its coins banked (game_flow/wallet.h); the hub's start
    /// clears it with the score.
    bool levelWon = false;
    /// How this scene's level was lost; None until then. The hub's start puts it back.
    LossCause lossCause = LossCause::None;
    /// The level being played, from 1.
    int currentLevelIndex = 1;
    /// How many levels there are, as the level loader was told.
    int LevelCount = 0;

    /// The hub: the first live GameManager, taken when it is created. Empty, or pointing at a removed
    /// manager, until a new scene's manager takes it.
    Ref<GameManager> gameManager;
    /// The first InputHandler created; later ones leave it. It reads as empty once that handler's
    /// scene is gone, and the next scene's first handler takes it.
    Ref<InputHandler> inputHandler;
    /// The current target's index into a route's Targets: one for every route of the session, set back
    /// to the first by each route's start.
    int targetIndex = 0;
};

/// The globals of the session `asking` runs in, or nullptr after `asking` warned once that there are
/// none.
inline Globals* globalsOf(Component& asking) {
    return asking.require(asking.engine().services().find<Globals>(), "the game's globals");
}

}  // namespace scurry::game
