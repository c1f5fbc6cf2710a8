// The sighting cue: the moment a cat first sees the mouse, a mark over its head for a second and the
// "spotted" sound; once per sighting, again after the cat has lost the mouse and searched.

#include <gtest/gtest.h>

#include "game/enemies/cat_control.h"
#include "tests/support/played_sounds.h"
#include "tests/support/shipped_level.h"

namespace scurry::game {
namespace {

TEST(SightingCue, RaisedOncePerSightingAndAgainAfterTheCatLostTheMouse) {
    ShippedLevel level;
    level.globals().startActive = true;
    level.play(false, true);
    level.framesFor(0.2f);
    Scene& scene = *level.session.engine().scene();
    CatControl& cat = *scene.findObjectOfType<CatControl>();
    Transform& mouse = level.mouse->transform();
    const auto spotted = [&] { return test_support::timesPlayed(level.session.audio(), "spotted"); };
    const auto mark = [&] { return scene.find("Sighting Mark", true); };
    ASSERT_EQ(cat.currentBehaviour, CatControl::States::searching);
    EXPECT_EQ(spotted(), 0);
    EXPECT_EQ(mark(), nullptr);

    struct Step {
        const char* what;
        bool inSight;
        float seconds;
        int sightings;
        bool markShown;
    };
    const Step steps[] = {
        {"seen", true, 0.3f, 1, true},
        {"still seen", true, 0.3f, 1, true},
        {"lost", false, 0.5f, 1, false},
        {"seen again", true, 0.3f, 2, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const Transform& seer = cat.transform();
        // 1.8 m ahead of the cat, in its cone; or 12 m behind it, out of reach of any cone.
        const Vec3 ahead = seer.forward() * Vec3(1.0f, 0.0f, 1.0f);
        const Vec3 at = seer.position() + ahead * (step.inSight ? 1.8f : -12.0f);
        mouse.setPosition(Vec3(at.x, 0.02f, at.z));
        level.framesFor(step.seconds);
        EXPECT_EQ(cat.sightings, step.sightings);
        EXPECT_EQ(spotted(), step.sightings);
        ASSERT_NE(mark(), nullptr);
        EXPECT_EQ(mark()->activeSelf(), step.markShown);
        if (step.markShown) {
            EXPECT_EQ(mark()->transform().parent(), &cat.transform()) << "over the cat";
            EXPECT_GT(mark()->transform().position().y, seer.position().y + 0.5f);
        }
    }
    EXPECT_EQ(level.session.engine().log().count("cat losee"), 0);
}

}  // namespace
}  // namespace scurry::game
