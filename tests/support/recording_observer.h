#pragma once

// A recording listener that the game's hub can tell of the level's end and of the platforms.

#include "game/game_flow/observers.h"
#include "tests/support/recording_listener.h"

namespace scurry::test_support {

/// Writes "win", "lose", "left" and "right" as the hub announces them (see RecordingListener).
class RecordingObserver : public RecordingListener,
                          public game::IWinObserver,
                          public game::ILoseObserver,
                          public game::ILeftPlatformUp,
                          public game::IRightPlatformUp {
public:
    using RecordingListener::RecordingListener;

    void WinScenario() override { record("win"); }
    void LoseScenario() override { record("lose"); }
    void ThrowLeftPlatform() override { record("left"); }
    void ThrowRightPlatform() override { record("right"); }
};

}  // namespace scurry::test_support
