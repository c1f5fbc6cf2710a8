// A coin: armed after 0.7 s, settled 0.2 s after an armed floor contact, pulsing at every bump into
// something but a coin, and flying to its group's score board when a collector takes it, counted only
// when it gets there.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

#include "engine/tween/tweens.h"
#include "tests/game/props/coin_scene.h"
#include "tests/support/log_lines.h"

namespace scurry::game {
namespace {

// Time is read from the level's clock: the value returned at each floor contact is compared
// directly with 0.7 s and with now(), so the test can place its checks relative to the contact
// that really happened.
TEST(CoinsTest, AFloorContactBeforeItIsArmedDoesNotSettleItAnArmedOneDoes0_2sLater) {
    CoinScene level;
    Coins& coin = level.coin(level.group(), Vec3(0.0f, 0.3f, 0.0f));
    const double early = level.untilFloorContact(coin);
    ASSERT_GT(early, 0.0);
    EXPECT_LT(early, 0.7) << "it lands before it is armed";
    // Had the early contact counted, the coin would have settled 0.2 s after it, well within these
    // 0.6 s. The wait also has to carry the clock past 0.7 s, which the check of hitAct confirms.
    level.framesFor(0.6f);
    EXPECT_TRUE(coin.hitAct);
    EXPECT_FALSE(CoinScene::settled(coin)) << "the early contact does not count";
    EXPECT_FALSE(coin.getComponent<Rigidbody>()->isKinematic());

    // The coin already lies on the floor, so it is raised to land anew; only a contact made after
    // arming can start the settling.
    level.lift(coin, 0.5f);
    const double armed = level.untilFloorContact(coin);
    ASSERT_GT(armed, 0.7);
    // The checks stop at 0.17 s, a little short of the 0.2 s, so that frame rounding cannot fail
    // them. The 0.06 s that follow end at least 0.23 s after the contact, when it must have
    // settled.
    while (level.now() < armed + 0.17) {
        EXPECT_FALSE(CoinScene::settled(coin)) << "at " << level.now() - armed << " s after the contact";
        level.frames(1);
    }
    level.framesFor(0.06f);
    EXPECT_TRUE(CoinScene::settled(coin));
    const Vec3 restedAt = coin.transform().position();
    level.framesFor(1.0f);
    // Compared exactly, without a tolerance: a settled coin must not creep under physics at all.
    EXPECT_EQ(coin.transform().position(), restedAt) << "it stays where it settled";
}

TEST(CoinsTest, EveryBumpButIntoACoinPulsesAndCollectingStopsOnlyTheLastPulse) {
    CoinScene level;
    Tweens& tweens = level.session.tweens();
    // On a shelf tagged "coin": landing there starts no pulse.
    SceneObject& shelf = level.scene().createObject("Coin Shelf");
    shelf.setTag("coin");
    shelf.transform().setPosition(Vec3(2.0f, 0.2f, 0.0f));
    shelf.addComponent<BoxCollider>().setSize(Vec3(0.6f, 0.1f, 0.6f));
    Coins& onShelf = level.coin(level.group(), Vec3(2.0f, 0.5f, 0.0f));

    // Bounced off the floor three times before it is armed, then once more: each bump a pulse of its own.
    Coins& coin = level.coin(level.group(), Vec3(0.0f, 0.1f, 0.0f));
    // Each new pulse replaces coin.sequence, so the handles of the earlier ones are copied here;
    // without the copies the test could not tell whether those pulses survive the collecting.
    std::vector<TweenHandle> pulses;
    for (int bounce = 0; bounce < 4; ++bounce) {
        ASSERT_GT(level.untilFloorContact(coin), 0.0) << "bounce " << bounce;
        pulses.push_back(coin.sequence);
        // The short waits keep the first three bounces before the 0.7 s arming, and the longer one
        // after the third brings the fourth past it.
        level.framesFor(bounce < 2 ? 0.06f : 0.3f);
        level.lift(coin, 0.1f);
    }
    level.framesFor(0.5f);
    ASSERT_TRUE(CoinScene::settled(coin)) << "the last bounce came once it was armed";
    // Without at least one contact with the shelf, the checks below that the coin on it did not
    // pulse would pass for nothing.
    ASSERT_GT(CoinScene::contacts(onShelf).count("contact", "coin"), 0);
    EXPECT_EQ(CoinScene::contacts(onShelf).countNotTagged("contact", "coin"), 0);
    EXPECT_FALSE(onShelf.sequence.isActive()) << "no pulse from touching coins";
    EXPECT_EQ(CoinScene::colour(onShelf), CoinScene::kGold);
    // Counted from the recorded contacts rather than taken as 4, because a bounce can touch the
    // floor again by itself, and each such touch starts a pulse too.
    const int bumps = CoinScene::contacts(coin).countNotTagged("contact", "coin");
    EXPECT_GE(bumps, 4);
    // The count covers the whole session, so it also shows that the coin on the shelf has added no
    // tween.
    EXPECT_EQ(tweens.activeCount(), bumps) << "all of them running at once";
    const Vec4 lit = CoinScene::colour(coin);
    EXPECT_GT(lit.r + lit.g + lit.b, CoinScene::kGold.r + CoinScene::kGold.g + CoinScene::kGold.b);

    // Copied before the coin is taken, and not taken from the pulses list, since further bumps may
    // have followed the last handle stored there.
    const TweenHandle last = coin.sequence;
    level.mouseOnto(coin);
    level.frames(1);
    ASSERT_GT(coin.transform().position().y, 0.1f) << "taken and flying";
    EXPECT_FALSE(last.isActive()) << "the last pulse is stopped";
    EXPECT_EQ(tweens.activeCount(), bumps - 1) << "the others go on";
    // The last stored handle is left out, as it may be the very pulse that collecting stops. The
    // bound is written i + 1 < size() because size() - 1 would wrap round on an empty list.
    for (std::size_t i = 0; i + 1 < pulses.size(); ++i) {
        EXPECT_TRUE(pulses[i].isActive()) << "pulse " << i;
    }
}

/// The hue of a colour in degrees (0 red, 60 yellow) and how far it is from grey (0 grey or white, 1
/// a pure colour).
float hueOf(Vec4 c) {
    const float top = std::max({c.r, c.g, c.b});
    const float bottom = std::min({c.r, c.g, c.b});
    // Grey has no hue, and the divisions below would be by zero.
    if (top - bottom <= 0.0f) {
        return 0.0f;
    }
    // With red on top the result lies between -60 and 60: (1, 0.8, 0.2) gives 60 * 0.6 / 0.8 = 45,
    // a gold. A red leaning to blue comes out negative instead of near 360, which the lower bound
    // of 35 in the test still rejects.
    if (top == c.r) {
        return 60.0f * (c.g - c.b) / (top - bottom);
    }
    return top == c.g ? 60.0f * (2.0f + (c.b - c.r) / (top - bottom)) : 60.0f * (4.0f + (c.r - c.g) / (top - bottom));
}
float saturationOf(Vec4 c) {
    const float top = std::max({c.r, c.g, c.b});
    // For (1, 0.8, 0.2) this is 0.8 / 1 = 0.8. Black would divide by zero and counts as grey.
    return top > 0.0f ? (top - std::min({c.r, c.g, c.b})) / top : 0.0f;
}

TEST(CoinsTest, APulseGoesBackAndForthBetweenGoldsAndNeverNearWhite) {
    struct Case {
        const char* what;
        bool landed;
        int pulses;
    };
    for (const Case& c : {Case{"one pulse of a coin held in the air", false, 1},
                          Case{"a landed coin's pulses and three more a little apart", true, 3}}) {
        SCOPED_TRACE(c.what);
        CoinScene level;
        Coins& coin = level.coin(level.group(), Vec3(0.0f, 0.3f, 0.0f));
        if (c.landed) {
            level.settle(coin);
        } else {
            // Held kinematic, the coin does not fall, so no floor contact adds a pulse to the
            // single one started below.
            coin.getComponent<Rigidbody>()->setKinematic(true);
            level.frames(1);
        }
        for (int i = 0; i < c.pulses; ++i) {
            ASSERT_TRUE(coin.colorSet());
            // The gap puts the pulses out of step with one another, so that their combined effect
            // on the colour is tested and not just one pulse's curve.
            level.framesFor(0.14f);
        }
        // Two whole cycles, each 0.5 s up and 0.5 s down.
        float brightest = 0.0f;
        float darkest = 3.0f;
        int turns = 0;
        int rising = 0;
        // A negative value marks that there is no earlier frame to compare with; a real brightness
        // is a sum of colour channels and not below 0.
        float before = -1.0f;
        for (int frame = 0; frame < 100; ++frame) {
            level.frames(1);
            const Vec4 now = CoinScene::colour(coin);
            EXPECT_GE(hueOf(now), 35.0f) << "frame " << frame;
            EXPECT_LE(hueOf(now), 52.0f) << "frame " << frame;
            EXPECT_GE(saturationOf(now), 0.5f) << "frame " << frame << ": near white";
            EXPECT_LE(now.b, 0.45f) << "frame " << frame;
            const float brightness = now.r + now.g + now.b;
            brightest = std::max(brightest, brightness);
            darkest = std::min(darkest, brightness);
            // Frames of equal brightness are skipped, so a pause at the top or bottom is not taken
            // for a turn. A turn is a change of sign once a direction is known: up, up, down,
            // down, up makes 2.
            if (before >= 0.0f && brightness != before) {
                const int way = brightness > before ? 1 : -1;
                turns += rising != 0 && way != rising ? 1 : 0;
                rising = way;
            }
            before = brightness;
        }
        const float gold = CoinScene::kGold.r + CoinScene::kGold.g + CoinScene::kGold.b;
        EXPECT_GT(brightest, gold + 0.25f) << "it lights up";
        // Only the single pulse is held to this: overlapping pulses out of step need not reach
        // their lowest point together.
        if (!c.landed) {
            EXPECT_LT(darkest, gold + 0.05f) << "and goes back to its own gold";
        }
        // The single pulse is watched from 0.14 s to 2.14 s after its start and turns at about
        // 0.5, 1.0, 1.5 and 2.0 s. Asking for 3 leaves room for one at the edge.
        EXPECT_GE(turns, 3) << "back and forth, again and again";
    }
}

TEST(CoinsTest, ACollectedCoinFliesToTheBoardAndIsCountedOnlyWhenItGetsThere) {
    struct Case {
        const char* what;
        bool settledFirst;
    };
    for (const Case& c : {Case{"a settled coin", true}, Case{"a coin still lying loose", false}}) {
        SCOPED_TRACE(c.what);
        CoinScene level;
        Coins& coin = level.coin(level.group(), Vec3(0.0f, 0.3f, 0.0f));
        if (c.settledFirst) {
            level.settle(coin);
            ASSERT_TRUE(CoinScene::settled(coin));
        } else {
            level.framesFor(1.0f);
            ASSERT_FALSE(CoinScene::settled(coin));
        }
        // This reference turns false once the object is gone, so it is tested before each further
        // use of the coin or its transform.
        Ref<SceneObject> flying = &coin.object();
        Transform& t = coin.transform();
        const Vec3 scale = t.localScale();
        const float startDistance = glm::distance(t.position(), CoinScene::kBoard);
        level.mouseOnto(coin);
        level.frames(1);
        const float firstStep = startDistance - glm::distance(t.position(), CoinScene::kBoard);
        // At 0.02 s a frame this is 8 * 1.02 * 0.02 = 0.1632 m. A loose coin is moved by physics
        // in the same frame, so it gets only a lower bound.
        if (c.settledFirst) {
            // 8 m/s times (1 + seconds since it was taken), towards the board.
            EXPECT_NEAR(firstStep, 8.0f * (1.0f + CoinScene::kFrame) * CoinScene::kFrame, 1e-4f);
        } else {
            EXPECT_GT(firstStep, 0.1f);
        }

        // Along the way: spinning 10 degrees a frame about its own x axis, shrinking 0.05 a second.
        int framesFlown = 1;
        float previousDistance = glm::distance(t.position(), CoinScene::kBoard);
        Vec3 lastSeen = t.position();
        while (flying && framesFlown < 10) {
            // A turn about its own x axis leaves the right vector where it was and swings the up
            // vector by 10 degrees, so the dot products with the previous frame's axes must be 1
            // and cos 10, about 0.985.
            const Vec3 right = t.right();
            const Vec3 up = t.up();
            level.frames(1);
            ++framesFlown;
            // A loose coin is still turned by physics as well.
            if (c.settledFirst) {
                EXPECT_NEAR(glm::dot(t.right(), right), 1.0f, 1e-4f);
                EXPECT_NEAR(glm::dot(t.up(), up), std::cos(glm::radians(10.0f)), 1e-4f);
            }
            const float distance = glm::distance(t.position(), CoinScene::kBoard);
            EXPECT_LT(distance, previousDistance);
            previousDistance = distance;
            EXPECT_EQ(level.globals().scorePoint, 0) << "not before it arrives";
            EXPECT_EQ(level.sounds("coin"), 0);
        }
        // Dividing by 20 is the 0.05 a second: ten frames of 0.02 s take 0.01 off each axis.
        // framesFlown starts at 1 because the frame that took the coin shrinks it as well.
        EXPECT_NEAR(t.localScale().x, scale.x - framesFlown * CoinScene::kFrame / 20.0f, 1e-5f);
        EXPECT_NEAR(t.localScale().y, scale.y - framesFlown * CoinScene::kFrame / 20.0f, 1e-5f);

        // The board moves away; the coin follows it there.
        const Vec3 movedBoard = CoinScene::kBoard + Vec3(3.0f, 0.0f, 0.0f);
        level.board->transform().setPosition(movedBoard);
        // The time limit makes a coin that does not arrive fail the assertion below instead of
        // looping for ever.
        while (flying && level.now() < 5.0) {
            // Read before the frame, as the transform cannot be read after the one that removes
            // the coin. The last value is where the arriving step began, which must already lie
            // within 0.2 of the moved board.
            lastSeen = t.position();
            EXPECT_EQ(level.globals().scorePoint, 0);
            level.frames(1);
        }
        ASSERT_FALSE(flying) << "gone once it got there";
        EXPECT_LE(glm::distance(lastSeen, movedBoard), 0.2f + 1e-4f);
        EXPECT_EQ(level.globals().scorePoint, 1);
        EXPECT_EQ(level.counterText(), "1");
        EXPECT_EQ(level.sounds("coin"), 1);
    }
}

TEST(CoinsTest, ACoinWithinReachOfTheBoardCountsAtOnceAndOneWithoutAGroupStays) {
    struct Case {
        const char* what;
        bool inAGroup;
        bool boardAtTheCoin;
        int counted;
    };
    const Case cases[] = {
        {"within 0.2 of the board", true, true, 1},
        {"under no coin group", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoinScene level;
        Coins& coin = level.coin(level.group(c.inAGroup), Vec3(0.0f, 0.3f, 0.0f));
        level.settle(coin);
        // Makes sure there is a pulse to stop; otherwise the later check that it has stopped would
        // prove nothing.
        ASSERT_TRUE(coin.sequence.isActive());
        const Vec3 at = coin.transform().position();
        if (c.boardAtTheCoin) {
            // 0.15 m above the coin is inside the 0.2 m reach, so no flight is needed.
            level.board->transform().setPosition(at + Vec3(0.0f, 0.15f, 0.0f));
        }
        Ref<SceneObject> taken = &coin.object();
        level.mouseOnto(coin);
        level.frames(1);
        EXPECT_EQ(level.globals().scorePoint, c.counted);
        EXPECT_EQ(level.sounds("coin"), c.counted);
        if (c.counted > 0) {
            EXPECT_FALSE(taken) << "counted and gone in the step that took it";
            // The coin no longer exists here, so the checks below must not touch it.
            continue;
        }
        ASSERT_TRUE(taken);
        EXPECT_FALSE(coin.sequence.isActive()) << "its last pulse stopped";
        level.framesFor(1.0f);
        EXPECT_EQ(coin.transform().position(), at) << "it stays where it lay";
        EXPECT_EQ(level.globals().scorePoint, 0);
        // Exactly one line although a whole second of frames has run: the missing component is
        // reported once, not on every frame.
        EXPECT_EQ(test_support::countLines(level.session.engine().log(), LogLevel::Warning,
                                           "the CoinCollecting of the coin's parent not found"),
                  1);
    }
}

/// Follows a coin's colour after every tween advance; at the drawing's place, after the tweens, it sees
/// what the tweens wrote in the frame the coin was destroyed in, before the coin is removed.
class ColourWatch : public EngineSystem {
public:
    ColourWatch(Engine& engine, MeshRenderer& renderer) : engine_(engine), renderer_(&renderer) {
        // The engine calls this object from now on, so the destructor has to take it out again. A
        // test must therefore declare the watch after the level, so that it goes first, while the
        // engine still exists.
        engine_.addSystem(*this, SystemOrder::render);
    }
    ~ColourWatch() override { engine_.removeSystem(*this); }
    // A copy would not be registered itself, yet its destructor would ask the engine to remove it.
    ColourWatch(const ColourWatch&) = delete;
    ColourWatch& operator=(const ColourWatch&) = delete;

    void afterLateUpdate() override {
        MeshRenderer* renderer = renderer_.get();
        if (!renderer) {
            return;
        }
        const Vec4 now = renderer->material().color;
        // A destroyed object can still be reached until it is removed, and this is the gap being
        // watched. changedJustBefore is left alone here, so it keeps the answer from the last
        // frame in which the coin was alive.
        if (renderer->object().isDestroyed()) {
            seenGoing = true;
            writtenWhileGoing = now != last_;
        } else {
            changedJustBefore = now != last_;
        }
        // The first call compares with the zero colour last_ starts from, so its result says
        // nothing about pulses; later frames replace it.
        last_ = now;
    }

    bool changedJustBefore = false;
    bool seenGoing = false;
    bool writtenWhileGoing = false;

private:
    Engine& engine_;
    Ref<MeshRenderer> renderer_;
    Vec4 last_{0.0f};
};

TEST(CoinsTest, PulsesStillRunningWhenTheCoinGoesEndWithItAndWriteNothingIntoIt) {
    struct Case {
        const char* what;
        bool groupDestroyed;
    };
    for (const Case& c : {Case{"it reaches the board", false}, Case{"its group is destroyed", true}}) {
        SCOPED_TRACE(c.what);
        CoinScene level;
        SceneObject& group = level.group();
        Coins& coin = level.coin(group, Vec3(0.0f, 0.3f, 0.0f));
        level.settle(coin);
        // A second pulse, half a pulse behind the first, keeps running when the coin is taken.
        level.framesFor(0.25f);
        ASSERT_TRUE(coin.colorSet());
        level.framesFor(0.1f);
        // Taking the coin stops its last pulse, so two are needed for one to be still running when
        // it reaches the board.
        ASSERT_GE(level.session.tweens().activeCount(), 2);
        ColourWatch watch(level.session.engine(), *coin.getComponent<MeshRenderer>());
        Ref<SceneObject> going = &coin.object();
        if (c.groupDestroyed) {
            // Gives the watch several live frames, so that changedJustBefore rests on a real
            // earlier colour and not on its starting value.
            level.frames(3);
            group.destroy();
        } else {
            level.mouseOnto(coin);
        }
        while (going && level.now() < 5.0) {
            level.frames(1);
        }
        ASSERT_FALSE(going);
        EXPECT_TRUE(watch.seenGoing);
        EXPECT_TRUE(watch.changedJustBefore) << "a pulse was still moving its colour";
        EXPECT_FALSE(watch.writtenWhileGoing) << "nothing written once it was destroyed";
        EXPECT_EQ(level.session.tweens().activeCount(), 0) << "every pulse ended with the coin";
        // Only arrival at the board scores; a coin lost with its group adds nothing.
        EXPECT_EQ(level.globals().scorePoint, c.groupDestroyed ? 0 : 1);
    }
}

}  // namespace
}  // namespace scurry::game
