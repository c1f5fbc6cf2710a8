// The cat of each shipped level patrolling among its props for three minutes, nobody steering: props in
// its rounds stun it, and it never stands still for long outside a stun.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "game/enemies/cat_control.h"
#include "game/game_flow/globals.h"
#include "session/game_session.h"
#include "tests/support/temp_folder.h"

namespace scurry::game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMinutes = 3;
/// A cat that moves less than this in a half second stands still (unit: m).
constexpr float kStill = 0.05f;

struct Patrol {
    int stuns = 0;
    /// The longest time the cat stood still while it could walk (unit: s).
    float longestStandstill = 0.0f;
    float lowestY = 1e9f;
};

Patrol patrol(int level) {
    test_support::TempFolder data;
    data.write("settings.json", "{\"level\": " + std::to_string(level) + "}");
    GameSession session(SessionOptions{SCURRY_SOURCE_DIR "/assets", data.path(), 1, false, {}});
    Patrol seen;
    if (!session.start("Game")) {
        ADD_FAILURE() << "no level scene";
        return seen;
    }
    session.runFrames(2, kFrame);
    CatControl* cat = session.engine().scene()->findObjectOfType<CatControl>();
    if (!cat) {
        ADD_FAILURE() << "no cat";
        return seen;
    }
    // Play starts as the start button starts it.
    Globals& globals = session.globals();
    globals.playerControlActive = globals.isGameActive = globals.startActive = true;
    bool couldBeStunned = cat->hitActive;
    Vec3 windowStart = cat->transform().position();
    float standing = 0.0f;
    for (int frame = 1; frame <= kMinutes * 60 * 60; ++frame) {
        session.runFrames(1, kFrame);
        seen.stuns += couldBeStunned && !cat->hitActive;
        couldBeStunned = cat->hitActive;
        seen.lowestY = std::min(seen.lowestY, cat->transform().position().y);
        if (frame % 30 != 0) {
            continue;
        }
        const Vec3 at = cat->transform().position();
        const bool walking = cat->hitActive && cat->walkSpeed > 0.0f;
        const bool still = glm::distance(Vec2(at.x, at.z), Vec2(windowStart.x, windowStart.z)) < kStill;
        standing = walking && still ? standing + 0.5f : 0.0f;
        seen.longestStandstill = std::max(seen.longestStandstill, standing);
        windowStart = at;
    }
    EXPECT_TRUE(globals.isGameActive) << "nobody was caught";
    return seen;
}

TEST(CatAmongProps, EachLevelsCatIsStunnedByPropsAndNeverStuck) {
    for (const int level : {1, 2}) {
        SCOPED_TRACE("Level" + std::to_string(level));
        const Patrol seen = patrol(level);
        EXPECT_GE(seen.stuns, 1) << "props in its rounds stun it";
        EXPECT_LE(seen.longestStandstill, 5.0f) << "s standing still while it could walk";
        EXPECT_GT(seen.lowestY, 0.7f) << "on the floor throughout";
    }
}

}  // namespace
}  // namespace scurry::game
