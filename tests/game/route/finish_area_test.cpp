// The person keeps off the finish's area: its search takes the area for a wall, so the marker over the
// last target and the mouse's way to the finish point stay clear.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "game/route/finish.h"
#include "tests/game/enemies/characters_scene.h"

namespace scurry::game {
namespace {

constexpr Vec3 kArea{0.0f, 0.5f, 4.0f};
constexpr float kHalfSide = 0.9f;

TEST(FinishArea, APersonWalkingStraightAtTheFinishTurnsAwayWhileAPlainTriggerLetsItIn) {
    for (const bool finish : {true, false}) {
        SCOPED_TRACE(finish ? "the finish" : "a plain trigger");
        CharactersScene s;
        HumanControl& human = s.makeHuman();
        BoxCollider& area = s.box("Mat", kArea, Vec3(2.0f * kHalfSide, 1.0f, 2.0f * kHalfSide));
        area.setTrigger(true);
        if (finish) {
            area.object().addComponent<AudioSource>();
            area.object().addComponent<Finish>();
        }
        bool onTheMat = false;
        for (int frame = 0; frame < 8 * 60; ++frame) {
            s.frames(1);
            const Vec3 at = human.transform().position();
            onTheMat = onTheMat || (std::abs(at.x - kArea.x) < kHalfSide && std::abs(at.z - kArea.z) < kHalfSide);
        }
        EXPECT_EQ(onTheMat, !finish);
    }
}

}  // namespace
}  // namespace scurry::game
