/*
 * Plays drags and releases frame by frame in an aim yard and checks the whole path from finger to
 * hit. A drag sets the landing point and a control point, the aim samples the curve through them
 * into its positions, and a release hands those samples to a Bullet that walks them one by one.
 * The aim and the projectile each keep their own samples and count, so the tests also change these
 * in play and check that nothing runs past the 30 samples. The last tests feed the same fields
 * through the scene file reader, which has to refuse lists and counts that do not fit.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/scene_file.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/render_components.h"
#include "tests/game/mechanics/aim_yard.h"
#include "tests/support/log_lines.h"
#include "tests/support/vector_near.h"

namespace scurry::game {
namespace {

using test_support::nearVector;

// Drags are measured from where the press began, so the expected results depend on the offset from
// this point and not on the point itself.
constexpr Vec2 kPress{540.0f, 700.0f};
constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
/// Where the yard's landing point stands before anyone aims: 10 m ahead, 0.1 m up.
constexpr Vec3 kAuthoredLanding{0.0f, 0.1f, 10.0f};

// The sum of two world positions is divided by 1.8, so the control point lies beyond the middle,
// by more the further the points are from the world's origin: z of 0 and 9 give 5, where the
// middle is 4.5. The 7 m added in y make the arc.
Vec3 controlFor(Vec3 launch, Vec3 landing) {
    return (landing + launch) / 1.8f + Vec3(0.0f, 7.0f, 0.0f);
}

TEST(AimTest, ADragTurnsTheFigureAndPutsTheLandingPointAheadByItsLength) {
    struct Case {
        const char* what;
        Vec2 drag;
        Vec3 landing;  ///< from the figure
        float yaw;     ///< degrees
    };
    // The four landings fit a distance of 5 m plus 0.05 m for each pixel: 100 px give 10 m, 60 px
    // give 8 m, and 30 right with 40 up, 50 px long, give 7.5 m. That last one splits in the
    // drag's own ratio into 0.6 * 7.5 = 4.5 to the side and 0.8 * 7.5 = 6 ahead, a yaw of atan(30
    // / 40) = 36.87 degrees.
    const std::vector<Case> cases{
        {"100 px up", {0, 100}, {0, 0.1f, 10}, 0},
        {"100 px right", {100, 0}, {10, 0.1f, 0}, 90},
        {"60 px down", {0, -60}, {0, 0.1f, -8}, 180},
        {"30 right and 40 up", {30, 40}, {4.5f, 0.1f, 6}, 36.8699f},
    };
    AimYard yard;
    ASSERT_NE(yard.aim, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        yard.press(kPress);
        yard.drag(kPress + c.drag);
        EXPECT_TRUE(nearVector(yard.point(2), yard.figure() + c.landing, 1e-4f));
        EXPECT_TRUE(nearVector(yard.aim->player->transform().forward(), headingDirection(c.yaw), 1e-4f));
        // The divisor is 1.8: halfway would be 0.5 m short of it here.
        EXPECT_TRUE(nearVector(yard.point(1), controlFor(yard.point(0), yard.point(2)), 1e-4f));
        // All cases share one yard, so each drag has to end here for the next press to start a new
        // one.
        yard.release();
    }
}

// The first drag leaves the figure facing right with the landing point on that side. Facing ahead
// at the end therefore cannot be left over from the start, and the points are compared exactly
// because nothing may recompute them.
TEST(AimTest, HeldWithoutADragTheFigureFacesAheadAndThePointsStay) {
    AimYard yard;
    yard.press(kPress);
    yard.drag(kPress + Vec2(100, 0));
    yard.release();
    const Vec3 landing = yard.point(2);
    const Vec3 control = yard.point(1);

    // Pressed somewhere else on purpose: a swipe still measured from the first press would read
    // (-200, 50) here instead of zero.
    yard.press(kPress + Vec2(-200, 50));
    yard.hold(3);
    EXPECT_TRUE(nearVector(yard.aim->player->transform().forward(), Vec3(0, 0, 1), 1e-5f));
    EXPECT_EQ(yard.point(2), landing);
    EXPECT_EQ(yard.point(1), control);
    EXPECT_EQ(yard.aim->currentSwipe, Vec2(0.0f));
}

TEST(AimTest, TheCurveIsSampledFromOneStepPastTheLaunchToTheLandingAndDrawnOnlyWhileHeld) {
    AimYard yard;
    auto* line = yard.aim->lineRenderer.get();
    ASSERT_NE(line, nullptr);
    yard.frame();
    EXPECT_FALSE(line->enabled());

    yard.press(kPress);
    yard.drag(kPress + Vec2(40, 120));
    const Vec3 p0 = yard.point(0);
    const Vec3 p1 = yard.point(1);
    const Vec3 p2 = yard.point(2);
    // A reference to the aim's own list, so the checks below read what the last drag frame wrote.
    const std::vector<Vec3>& samples = yard.aim->positions;
    ASSERT_EQ(samples.size(), 30u);
    // t = i / 30: sample 15 is the curve's middle, sample 30 the landing point itself.
    EXPECT_TRUE(nearVector(samples[14], 0.25f * p0 + 0.5f * p1 + 0.25f * p2, 1e-4f));
    EXPECT_TRUE(nearVector(samples[29], p2, 1e-5f));
    const float t = 1.0f / 30.0f;
    // The first sample is at t = 1/30 and not at 0, which weights the launch, control and landing
    // points by about 0.934, 0.064 and 0.001. A curve that began on the launch point would fail
    // the distance check that follows.
    EXPECT_TRUE(nearVector(samples[0], (1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * p1 + t * t * p2, 1e-4f));
    EXPECT_GT(glm::distance(samples[0], p0), 0.1f);
    EXPECT_TRUE(line->enabled());
    EXPECT_EQ(line->positions(), samples);

    yard.release();
    EXPECT_FALSE(line->enabled());
}

TEST(FireTest, AReleaseWithoutADragFiresAlongTheCurveAsItStands) {
    AimYard yard;
    // A copy taken before the press, so that it still holds the old samples if the aim rewrites
    // its list.
    const std::vector<Vec3> shown = yard.aim->positions;
    ASSERT_EQ(yard.projectile(), nullptr);
    // Press and release fall in the same frame, so there is no held frame in which a new curve
    // could be drawn.
    yard.frame([](Input& input) {
        input.pressPointer(kPress);
        input.releasePointer(kPress);
    });
    Bullet* fired = yard.projectile();
    ASSERT_NE(fired, nullptr);
    EXPECT_EQ(fired->positions, shown);
    EXPECT_TRUE(nearVector(fired->positions.back(), kAuthoredLanding, 1e-5f));
    EXPECT_EQ(fired->speed, yard.aim->projectileSpeed);
    EXPECT_EQ(yard.aim->currentSwipe, Vec2(0.0f));
}

TEST(FireTest, TheReleaseFiresAlongTheCurveOfTheFrameBeforeIt) {
    AimYard yard;
    yard.press(kPress);
    yard.drag(kPress + Vec2(0, 100));
    // Moved further in the frame of the release: too late for the curve it fires along.
    yard.frame([](Input& input) {
        input.movePointer(kPress + Vec2(0, 200));
        input.releasePointer(kPress + Vec2(0, 200));
    });
    Bullet* fired = yard.projectile();
    ASSERT_NE(fired, nullptr);
    EXPECT_TRUE(nearVector(fired->positions.back(), yard.figure() + Vec3(0, 0.1f, 10), 1e-4f));
    // The swipe already reads the full 200 px while the shot lands at the 10 m of the 100 px drag,
    // so the swipe is updated in the release frame but the samples are not.
    EXPECT_EQ(yard.aim->currentSwipe, Vec2(0, 200));
}

TEST(FireTest, TheProjectilePassesAtMostOneSamplePerFrameAndLogsEachStep) {
    AimYard yard;
    // Fast enough to pass many samples a frame, were it allowed to.
    yard.aim->projectileSpeed = 1000.0f;
    // Cleared just before the shot, so that the counts below take in the projectile's lines from
    // its first frame on.
    yard.session.engine().log().clear();
    yard.frame([](Input& input) {
        input.pressPointer(kPress);
        input.releasePointer(kPress);
    });
    Bullet* fired = yard.projectile();
    ASSERT_NE(fired, nullptr);
    const std::vector<Vec3> samples = fired->positions;
    // It starts on the first sample, so its first step reaches it at once.
    EXPECT_EQ(fired->transform().position(), samples[0]);
    // The frame of the shot used up sample 0, so frame k after it must end exactly on sample k,
    // however far the speed would carry the projectile.
    for (int k = 1; k < 30; ++k) {
        yard.frame();
        ASSERT_TRUE(nearVector(fired->transform().position(), samples[static_cast<std::size_t>(k)], 1e-5f))
            << "frame " << k;
    }
    // The last frame of the loop arrived on sample 29. With these five at rest, the landing
    // position is logged six times.
    yard.hold(5);
    EXPECT_TRUE(nearVector(fired->transform().position(), samples.back(), 1e-5f));
    EXPECT_EQ(fired->n, 29);

    const Log& log = yard.session.engine().log();
    // Leaving sample k for the next one logs the number k, so the lines run from 0 to 28. Sample
    // 29 has no next one, and n stays there.
    for (int k = 0; k < 29; ++k) {
        EXPECT_EQ(test_support::countExactLines(log, LogLevel::Info, std::to_string(k)), 1) << k;
    }
    EXPECT_EQ(test_support::countExactLines(log, LogLevel::Info, "29"), 0);
    // One position line a frame, resting or not: 30 in flight and 5 at rest.
    EXPECT_EQ(test_support::countLines(log, LogLevel::Info, ", (0.00, 0.10, 10.00)"), 6);
    EXPECT_EQ(test_support::countLines(log, LogLevel::Info, "), ("), 35);
}

// At this speed a frame may fall short of the next sample, so the test bounds the distance moved
// and the rise of n instead of expecting one sample a frame.
TEST(FireTest, AtItsOwnSpeedTheProjectileNeverSkipsASample) {
    AimYard yard;
    yard.frame([](Input& input) {
        input.pressPointer(kPress);
        input.releasePointer(kPress);
    });
    Bullet* fired = yard.projectile();
    ASSERT_NE(fired, nullptr);
    const float step = yard.aim->projectileSpeed * ShippedLevel::kFrame;
    // The limit of 120 frames ends the loop if the projectile gets stuck, and the check on n after
    // it then fails.
    for (int frame = 0; frame < 120 && fired->n < 29; ++frame) {
        const Vec3 before = fired->transform().position();
        const int n = fired->n;
        yard.frame();
        EXPECT_LE(glm::distance(before, fired->transform().position()), step + 1e-4f);
        EXPECT_LE(fired->n - n, 1);
    }
    EXPECT_EQ(fired->n, 29);
}

TEST(FireTest, TheCheeseBallLandsOnTheLandingPointKnocksTheLampOverAndGoes) {
    AimYard yard;
    // The lamp stands just short of the landing point, in the way of the falling ball.
    SceneObject* placed = yard.scene().find("Pile Lamp");
    ASSERT_NE(placed, nullptr);
    // The lamp's tilt is read from the first child of the placed object. The y of its up vector is
    // the cosine of the tilt: above 0.99 is within about 8 degrees of upright, below 0.7 is more
    // than 45 degrees over.
    Transform& lamp = *placed->transform().child(0);
    EXPECT_GT(lamp.up().y, 0.99f);

    yard.frame([](Input& input) {
        input.pressPointer(kPress);
        input.releasePointer(kPress);
    });
    yard.framesFor(2.5f);
    Bullet* fired = yard.projectile();
    ASSERT_NE(fired, nullptr);
    EXPECT_TRUE(nearVector(fired->transform().position(), kAuthoredLanding, 1e-5f));
    EXPECT_LT(lamp.up().y, 0.7f) << "the lamp still stands";

    // The ball still rests on the landing point 2.5 s after the shot and must be gone by 4.5 s.
    yard.framesFor(2.0f);
    EXPECT_EQ(yard.projectile(), nullptr);
}

// The fields are changed after loading, where the file reader's checks no longer apply, so the aim
// and the projectile have to keep to the smaller of count and list size themselves.
TEST(FireTest, CodeThatShrinksTheSamplesOrRaisesTheCountNeverReadsPastThem) {
    AimYard yard;
    yard.aim->numPoints = 45;
    yard.aim->positions.resize(10);
    yard.press(kPress);
    yard.drag(kPress + Vec2(0, 100));
    // Ten samples of a 45-sample curve.
    const float t = 10.0f / 45.0f;
    const Vec3 p0 = yard.point(0);
    const Vec3 p1 = yard.point(1);
    const Vec3 p2 = yard.point(2);
    EXPECT_TRUE(nearVector(yard.aim->positions[9], (1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * p1 + t * t * p2,
                           1e-4f));
    yard.release();
    Bullet* fired = yard.projectile();
    ASSERT_NE(fired, nullptr);
    // The projectile keeps a list of 30 although the aim holds only ten samples. Those ten fill
    // its front, and the test makes no claim about the rest.
    EXPECT_EQ(fired->positions.size(), 30u);
    EXPECT_EQ(std::vector<Vec3>(fired->positions.begin(), fired->positions.begin() + 10),
              yard.aim->positions);
    // A count of 100 would lead past the list, yet n has to stop at 29, the last index.
    fired->numPoints = 100;
    yard.framesFor(2.0f);
    EXPECT_EQ(fired->n, 29);
}

/// The aim's and the projectile's samples, given in a template.
class AimFileTest : public testing::Test {
protected:
    std::optional<SceneDescription> parse(const std::string& component) {
        // Cleared on each call, so the errors counted afterwards belong to this component alone.
        errors.clear();
        return reader.parse(R"({"object": {"name": "Rig", "components": [)" + component + "]}}",
                            "templates/Rig.json", "Rig", SceneFileKind::Template, errors);
    }
    // Builds a JSON list of count zero vectors; 2 gives [[0, 0, 0], [0, 0, 0]].
    static std::string samples(int count) {
        std::string list = "[";
        for (int i = 0; i < count; ++i) {
            list += i ? ", [0, 0, 0]" : "[0, 0, 0]";
        }
        return list + "]";
    }

    // Declared before the reader, which is constructed from it: members are initialised in the
    // order they are declared.
    ComponentRegistry registry = GameSession::makeRegistry();
    SceneFileReader reader{registry, [](std::string_view) { return true; }};
    std::vector<LoadError> errors;
};

TEST_F(AimFileTest, SamplesThatWouldBeReadPastTheirEndAreRefusedNamingFileObjectAndField) {
    struct Case {
        const char* what;
        std::string component;
        const char* field;
        const char* problem;
    };
    // A list has to hold at least 30 samples and at least numPoints of them. With 40 to draw from
    // the default list the error names positions, as the list is what falls short, while a count
    // below 1 is blamed on numPoints itself.
    const std::vector<Case> cases{
        {"20 samples", R"({"type": "ArtilleryController", "positions": )" + samples(20) + "}",
         "ArtilleryController.positions", "the projectile copies 30"},
        {"40 to draw in 30", R"({"type": "ArtilleryController", "numPoints": 40})",
         "ArtilleryController.positions", "fewer than numPoints (40)"},
        {"none to draw", R"({"type": "ArtilleryController", "numPoints": 0})",
         "ArtilleryController.numPoints", "at least 1"},
        {"a negative count", R"({"type": "ArtilleryController", "numPoints": -3})",
         "ArtilleryController.numPoints", "at least 1"},
        {"two points", R"({"type": "ArtilleryController", "points": [null, null]})",
         "ArtilleryController.points", "the launch, control and landing points"},
        {"a short copy", R"({"type": "Bullet", "positions": )" + samples(29) + "}", "Bullet.positions",
         "hands over 30"},
        {"31 to follow in 30", R"({"type": "Bullet", "numPoints": 31})", "Bullet.positions",
         "fewer than numPoints (31)"},
        {"none to follow", R"({"type": "Bullet", "numPoints": 0})", "Bullet.numPoints", "at least 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(parse(c.component));
        // Exactly one error is required, which also makes errors[0] valid to read below.
        ASSERT_EQ(errors.size(), 1u) << describe(errors);
        EXPECT_EQ(errors[0].file, "templates/Rig.json");
        EXPECT_EQ(errors[0].objectPath, "Rig");
        EXPECT_EQ(errors[0].field, c.field);
        EXPECT_NE(errors[0].problem.find(c.problem), std::string::npos) << errors[0].problem;
    }
}

TEST_F(AimFileTest, CountsWithinTheSamplesAreTakenAndABadValueIsToldOnce) {
    // Drawing fewer samples than the list holds is fine, as with 12, and so is a count of 40 once
    // the list has grown with it.
    for (const std::string& component : std::vector<std::string>{
             R"({"type": "ArtilleryController", "numPoints": 12})",
             R"({"type": "ArtilleryController", "numPoints": 40, "positions": )" + samples(40) + "}",
             R"({"type": "Bullet"})"}) {
        EXPECT_TRUE(parse(component)) << describe(errors);
    }
    // A value of the wrong type must not be reported a second time for its length.
    EXPECT_FALSE(parse(R"({"type": "ArtilleryController", "positions": "thirty"})"));
    ASSERT_EQ(errors.size(), 1u) << describe(errors);
    EXPECT_EQ(errors[0].field, "ArtilleryController.positions");
    EXPECT_NE(errors[0].problem.find("expected a list"), std::string::npos);
}

}  // namespace
}  // namespace scurry::game
