#pragma once

namespace scurry::game {

/// Flags and counters shared by the whole game. Set once when the process starts and kept across
/// scene reloads; only a new process starts them afresh.
struct Globals {
    /// The player may steer the mouse.
    static inline bool playerControlActive = false;
    /// Set by the characters' start-up; nothing reads it.
    static inline bool aiControlActive = false;
    /// A level is in play: from the start button until a win, a loss or a reload.
    static inline bool isGameActive = false;
    /// Nothing sets or reads it.
    static inline bool hamsterRubActive = false;
    /// The start button has been pressed at least once in this process; never cleared.
    static inline bool startActive = false;
    /// Coins collected in this scene.
    static inline int scorePoint = 0;
    /// The level being played, from 1.
    static inline int currentLevelIndex = 1;
    /// How many levels there are, as the level loader was told.
    static inline int LevelCount = 0;

    /// Back to the values of a new process. For tests and tools that play several "processes" in one.
    static void reset() {
        playerControlActive = false;
        aiControlActive = false;
        isGameActive = false;
        hamsterRubActive = false;
        startActive = false;
        scorePoint = 0;
        currentLevelIndex = 1;
        LevelCount = 0;
    }
};

}  // namespace scurry::game
