// The route: the marker over the current target, the reward at each target before the last, "win" at
// the last, and the marker's spin-out and return.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/game_flow/game_manager.h"
#include "tests/game/route/route_scene.h"
#include "tests/support/vector_near.h"

namespace scurry::game {
namespace {

// Where the marker belongs over a target. It uses the same height the scene gives the route as its
// marker offset, so the first target at (0, 0, 4) gives (0, 1, 4).
Vec3 above(Vec3 at) {
    return at + Vec3(0.0f, RouteScene::kMarkerHeight, 0.0f);
}

TEST(RouteTest, BeforePlayStartsThereIsNoMarkerAndTheArrowIsHidden) {
    RouteScene level(3);
    // The lookup includes inactive objects, so null means that the marker has not been made at
    // all, not that it is hidden.
    EXPECT_EQ(level.marker(), nullptr);
    SceneObject* arrow = level.scene().find("Screen Arrow", true);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_TRUE(level.target(0).activeSelf());
    EXPECT_TRUE(level.target(1).activeSelf()) << "laid out as the level has them until play starts";

    level.startPlay();
    ASSERT_NE(level.marker(), nullptr);
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_TRUE(level.target(0).activeSelf());
    // Once play starts only the current target is active; later ones wait their turn.
    EXPECT_FALSE(level.target(1).activeSelf());
    EXPECT_FALSE(level.target(2).activeSelf());
    EXPECT_TRUE(test_support::near(level.marker()->transform().position(),
                                   above(RouteScene::targetPosition(0)), 1e-5f));
    EXPECT_EQ(level.marker()->transform().parent(), nullptr) << "beside the route's object";
}

// With a single target the first is also the last, so it takes the winning path and skips the
// whole reward: burst, sound and health icon.
TEST(RouteTest, ARouteOfOneTargetWinsAtOnceWithoutAReward) {
    RouteScene level(1);
    level.startPlay();
    level.moveMouseTo(RouteScene::targetPosition(0));

    EXPECT_EQ(level.session.engine().log().count("win"), 1);
    EXPECT_FALSE(level.globals().playerControlActive);
    // The index stays on the last target instead of stepping past the end of the route.
    EXPECT_EQ(level.globals().targetIndex, 0);
    EXPECT_EQ(level.count("Burst"), 0);
    EXPECT_EQ(level.sounds("bubble"), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(level.icon(i).activeSelf()) << i;
    }
    EXPECT_FALSE(level.scene().find("Screen Arrow", true)->activeSelf()) << "nothing left to point at";
    EXPECT_TRUE(level.target(0).activeSelf()) << "stays active, its trigger off";
    // Earlier targets are deactivated when reached. The last one keeps its object active, so its
    // disabled collider is what stops it from being entered again.
    EXPECT_FALSE(level.target(0).getComponent<Collider>()->enabled());

    level.framesFor(1.1f);
    EXPECT_FALSE(level.marker()->activeSelf()) << "spun out";
    // This is 4.1 s after the reach, well past the 2.1 s at which the marker returns for a target
    // before the last.
    level.framesFor(3.0f);
    EXPECT_FALSE(level.marker()->activeSelf()) << "and never back";
}

TEST(RouteTest, ARouteOfThreeRewardsTheFirstTwoTargetsAndWinsAtTheThird) {
    RouteScene level(3);
    level.startPlay();
    const Vec3 markerScale = level.marker()->transform().localScale();
    for (int reached = 0; reached < 2; ++reached) {
        level.moveMouseTo(RouteScene::targetPosition(reached));
        SCOPED_TRACE("target " + std::to_string(reached + 1));
        EXPECT_EQ(level.globals().targetIndex, reached + 1);
        EXPECT_EQ(level.sounds("bubble"), reached + 1);
        // The burst objects themselves stay in the scene and add up, but their pieces do not. Each
        // burst has two, and the first pair is gone by the second reach, so the piece count is 2
        // both times.
        EXPECT_EQ(level.count("Burst"), reached + 1);
        EXPECT_EQ(level.count("Piece"), 2);
        // Earlier bursts are still live under the same name, so the one made last is picked.
        SceneObject* burst = level.newest("Burst");
        EXPECT_TRUE(
            test_support::near(burst->transform().position(), RouteScene::targetPosition(reached), 1e-5f));
        EXPECT_TRUE(test_support::near(burst->transform().forward(), Vec3(0.0f, 1.0f, 0.0f), 1e-5f))
            << "turned (-90, 0, 0): its pieces fly up";
        for (int i = 0; i < 3; ++i) {
            // Icons light in order and stay lit: the first after one target, the first two after
            // the second.
            EXPECT_EQ(level.icon(i).activeSelf(), i <= reached) << "icon " << i;
        }
        EXPECT_FALSE(level.target(reached).activeSelf());
        EXPECT_TRUE(level.target(reached + 1).activeSelf());
        EXPECT_EQ(level.session.engine().log().count("win"), 0);

        // Spun out within about a second; back over the next target 2.1 s after the reach.
        level.framesFor(1.1f);
        // The three waits add up to 1.1, 2.0 and 2.1 s, which brackets the marker's return. The
        // two frames inside moveMouseTo add at most about 0.03 s, too little to bring the return
        // before the middle check.
        EXPECT_FALSE(level.marker()->activeSelf());
        level.framesFor(0.9f);
        EXPECT_FALSE(level.marker()->activeSelf()) << "2 s after the reach";
        level.framesFor(0.1f);
        ASSERT_TRUE(level.marker()->activeSelf());
        EXPECT_TRUE(test_support::near(level.marker()->transform().position(),
                                       above(RouteScene::targetPosition(reached + 1)), 1e-5f));
        // The tolerance is wide because the pulse is already changing the scale. What matters is
        // that the marker is back near its starting size after the spin-out.
        EXPECT_TRUE(test_support::near(level.marker()->transform().localScale(), markerScale, 0.1f))
            << "pulsing from its own";
    }
    level.moveMouseTo(RouteScene::targetPosition(2));
    EXPECT_EQ(level.session.engine().log().count("win"), 1);
    EXPECT_FALSE(level.globals().playerControlActive);
    EXPECT_EQ(level.sounds("bubble"), 2) << "no sound at the last";
    // The last target makes no burst, and the second one's pieces have had over 2 s to go.
    EXPECT_EQ(level.count("Piece"), 0) << "each burst's pieces go after a second";
    EXPECT_TRUE(level.icon(1).activeSelf());
    EXPECT_FALSE(level.icon(2).activeSelf());
}

TEST(RouteTest, OnlyTheMouseEnteringTheCurrentTargetCounts) {
    RouteScene level(3);
    level.startPlay();
    // The mouse untagged: nothing.
    level.mouse->setTag("Untagged");
    level.moveMouseTo(RouteScene::targetPosition(0));
    EXPECT_EQ(level.globals().targetIndex, 0);
    level.mouse->setTag("mouse");
    // The mouse was tagged again while standing in the first target, so it is taken out to its
    // starting place. The later move is then a fresh entry.
    level.moveMouseTo(Vec3(0.0f, 0.0f, -3.0f));
    // A target reported out of turn, as a second trigger of another target would.
    level.route->indexChange(level.target(2));
    EXPECT_EQ(level.globals().targetIndex, 0);
    // A refused target must keep its trigger on, or it could not be reached when its turn comes.
    EXPECT_TRUE(level.target(2).getComponent<Collider>()->enabled());
    level.moveMouseTo(RouteScene::targetPosition(0));
    EXPECT_EQ(level.globals().targetIndex, 1);
}

// Each reach schedules its own return of the marker, so two quick reaches leave two returns
// waiting. This checks that both arrive and that they do not leave two pulses running.
TEST(RouteTest, ATargetReachedWithinTwoSecondsOfTheLastStillGetsEachReturnInItsTime) {
    RouteScene level(4);
    level.startPlay();
    Tweens& tweens = *Tweens::of(level.session.engine());
    level.moveMouseTo(RouteScene::targetPosition(0));
    level.framesFor(0.5f);
    level.moveMouseTo(RouteScene::targetPosition(1));
    ASSERT_EQ(level.globals().targetIndex, 2);

    // The first return (2.1 s after the first reach) puts the marker over the target current then.
    level.framesFor(2.1f - 0.5f - 2 * RouteScene::kFrame + 0.05f);
    // Counted from the first move, 0.5 s, two frames and this wait make about 2.15 s. The first
    // return is due by then, while the second, about 2.6 s in, is not.
    ASSERT_TRUE(level.marker()->activeSelf());
    EXPECT_TRUE(test_support::near(level.marker()->transform().position(),
                                   above(RouteScene::targetPosition(2)), 1e-5f));
    // Both spin-outs have ended by now, so the one tween left is the marker's pulse.
    EXPECT_EQ(tweens.activeCount(), 1);
    // The second comes in its own time, and its pulse takes over from the first: one pulse at a time.
    level.framesFor(0.5f);
    EXPECT_TRUE(test_support::near(level.marker()->transform().position(),
                                   above(RouteScene::targetPosition(2)), 1e-5f));
    // A second pulse started without stopping the first would make this 2, with both writing the
    // marker's scale.
    EXPECT_EQ(tweens.activeCount(), 1);
}

TEST(RouteTest, TheSpinOutStretchesTheMarkerNoMoreThanHalfAgainItsHeight) {
    // One reach alone, and two reached 0.3 s apart, the second spin-out starting during the first.
    for (const bool quick : {false, true}) {
        SCOPED_TRACE(quick ? "two quick targets" : "one target");
        RouteScene level(3);
        level.startPlay();
        const float height = level.route->oldScale.y;  // its own, not a moment of the pulse
        level.moveMouseTo(RouteScene::targetPosition(0));
        float tallest = 0.0f;
        // Advances one frame at a time and keeps the greatest height seen, since the peak falls
        // somewhere inside the spin-out and a single reading at the end would miss it.
        const auto watch = [&](float seconds) {
            for (float t = 0.0f; t < seconds; t += RouteScene::kFrame) {
                level.framesFor(RouteScene::kFrame);
                tallest = std::max(tallest, level.marker()->transform().localScale().y);
            }
        };
        watch(0.3f);
        if (quick) {
            // Interrupts the first spin-out partway. If the second stretched from the height
            // already reached, the two stretches would compound and break the upper limit.
            level.moveMouseTo(RouteScene::targetPosition(1));
            ASSERT_EQ(level.globals().targetIndex, 2);
        }
        // Long enough for the later spin-out to end, yet short of the 2.1 s return that would make
        // the marker active again.
        watch(1.0f);
        EXPECT_FALSE(level.marker()->activeSelf()) << "spun out";
        EXPECT_GT(tallest, height * 1.2f) << "it still stretches";
        // For a height of 0.5, as in the Marker template, the peak must lie above 0.6 and at or
        // below 0.75, plus a little for rounding.
        EXPECT_LE(tallest, height * 1.5f + 1e-4f);
    }
}

// The first target's return is still waiting when the last is reached. It must not bring back a
// marker or an arrow that the win has hidden.
TEST(RouteTest, TheLastTargetReachedSoonAfterTheOneBeforeKeepsTheArrowAndTheMarkerHidden) {
    RouteScene level(2);
    level.startPlay();
    SceneObject* arrow = level.scene().find("Screen Arrow", true);
    level.moveMouseTo(RouteScene::targetPosition(0));
    level.framesFor(0.5f);
    ASSERT_TRUE(arrow->activeSelf());
    level.moveMouseTo(RouteScene::targetPosition(1));
    ASSERT_EQ(level.session.engine().log().count("win"), 1);
    EXPECT_FALSE(arrow->activeSelf()) << "at once";
    // Past the spin-out, past the return the first target had waiting (2.1 s after it), on to the finish.
    for (const float seconds : {1.1f, 1.0f, 2.0f}) {
        // The checks fall 1.1, 2.1 and 4.1 s after the last reach. The first target's return would
        // come about 1.6 s after it, between the first two.
        level.framesFor(seconds);
        EXPECT_FALSE(arrow->activeSelf());
        EXPECT_FALSE(level.marker()->activeSelf());
    }
    level.moveMouseTo(RouteScene::kFinish);
    level.framesFor(3.0f);
    EXPECT_FALSE(arrow->activeSelf()) << "through the finish";
    EXPECT_FALSE(level.marker()->activeSelf());
}

TEST(RouteTest, AWinOrALossHidesTheScreenArrow) {
    for (const bool win : {true, false}) {
        RouteScene level(2);
        level.startPlay();
        SceneObject* arrow = level.scene().find("Screen Arrow", true);
        ASSERT_TRUE(arrow->activeSelf());
        GameManager& hub = *level.globals().gameManager;
        // The hub is told directly, with no target reached, so the arrow's reaction is tested
        // apart from the route. No frame runs before the check: the arrow must be hidden by the
        // time the call returns.
        win ? hub.Notify_WinObservers() : hub.Notify_LoseObservers();
        EXPECT_FALSE(arrow->activeSelf()) << (win ? "win" : "loss");
    }
}

TEST(RouteTest, ALevelWithAnEmptyOrMissingRouteIsRefusedNamingTheField) {
    // The first fragment carries its own trailing comma and another field follows it, so the scene
    // stays valid JSON when the fragment is left out. The refusal is then about the route, not the
    // syntax.
    for (const char* targets : {R"("Targets": [], )", ""}) {
        test_support::TempFolder assets;
        assets.write("scenes/Empty.json", std::string(R"({"objects": [{"name": "Route", "components": [
            {"type": "Direction", )") + targets +
                                              R"("offset": [0, 0, 0]}]}]})");
        // Both folders are declared before the session, so they are destroyed after it and outlast
        // its use of them.
        test_support::TempFolder data;
        GameSession session(SessionOptions{assets.path(), data.path(), 1, false, {}});
        EXPECT_FALSE(session.start("Empty"));
        // The reason is expected as the last line logged, giving the scene file, the object, and
        // the component with its field.
        const std::string logged = session.engine().log().lines().back().text;
        EXPECT_NE(logged.find("Empty.json: Route: Direction.Targets:"), std::string::npos) << logged;
    }
}

}  // namespace
}  // namespace scurry::game
