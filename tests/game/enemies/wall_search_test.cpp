// The human's and the hamster's wall probes: the same search as the cat's, with the human's reach
// (2 m, and 0.7 m lower) and the hamster's (1.5 m, one ray).

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/enemies/characters_scene.h"

namespace scurry::game {
namespace {

enum class Who { human, hamster };

struct Block {
    Vec3 at;
    Vec3 size;
    const char* tag = "wall";
};

/// The heading after one search step of `who`, standing at (0, 0.75, 0) facing +z among `blocks`.
float headingAfterOneStep(Who who, const std::vector<Block>& blocks, float rotSpeed) {
    CharactersScene room;
    for (const Block& block : blocks) {
        room.wall(block.at, block.size, block.tag);
    }
    if (who == Who::human) {
        HumanControl& human = room.makeHuman();
        human.walkSpeed = 0.0f;
        human.rotSpeed = rotSpeed;
        room.frames(1);
        return human.humanRotation;
    }
    HamsterControl& hamster = room.makeHamster();
    hamster.moveSpeed = 0.0f;
    hamster.rotSpeed = rotSpeed;
    room.play();
    room.frames(1);  // started: idle
    hamster.currentBehaviour = HamsterControl::States::toEscape;
    room.frames(1);
    return hamster.hamsterRotation;
}

TEST(WallSearch, EachCharacterTurnsFromTheWallsItsProbesReach) {
    // The ahead-right ray runs along (1, 0, 2): into `near` at 1.1 m, into `far` at 1.7 m.
    const Block nearRight{{0.55f, 0.75f, 1.1f}, {0.2f, 1.5f, 0.2f}};
    const Block farRight{{0.8f, 0.75f, 1.65f}, {0.2f, 1.5f, 0.2f}};
    // Below the upper rays, in the way of rays 0.7 m lower.
    const Block lowRight{{0.55f, 0.25f, 1.1f}, {0.2f, 0.5f, 0.2f}};
    const Block nearLeft{{-0.55f, 0.75f, 1.1f}, {0.2f, 1.5f, 0.2f}};
    const Block tableRight{{0.55f, 0.75f, 1.1f}, {0.2f, 1.5f, 0.2f}, "table"};
    struct Case {
        const char* what;
        Who who;
        std::vector<Block> blocks;
        float turn;  // in units of 66 degrees per second × rotSpeed over the frame
    };
    const Case cases[] = {
        {"a near wall ahead-right turns the human left", Who::human, {nearRight}, -1.0f},
        {"and the hamster", Who::hamster, {nearRight}, -1.0f},
        {"a near wall ahead-left turns the hamster right", Who::hamster, {nearLeft}, 1.0f},
        {"a wall 1.7 m ahead-right is within the human's 2 m", Who::human, {farRight}, -1.0f},
        {"but past the hamster's 1.5 m", Who::hamster, {farRight}, 0.0f},
        {"a low wall is found by the human's lower ray", Who::human, {lowRight}, -1.0f},
        {"the hamster has no lower ray", Who::hamster, {lowRight}, 0.0f},
        {"a table ahead-right stops the hamster's probing without a turn",
         Who::hamster,
         {tableRight, nearLeft},
         0.0f},
        {"and the human's", Who::human, {tableRight, nearLeft}, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(headingAfterOneStep(c.who, c.blocks, 1.5f), c.turn * 66.0f * 1.5f * kFrame) << c.what;
    }
}

}  // namespace
}  // namespace scurry::game
