// The start screen on a canvas laid out like the level scene's: the start panel's slide in, start
// button, pulse and slide out, and the tap-to-play prompt's endless pulse.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/tweens.h"
#include "game/game_flow/game_manager.h"
#include "game/game_flow/globals.h"
#include "game/game_flow/tap_to_play.h"
#include "game/game_flow/ui_start_panel.h"
#include "tests/support/canvas_fixture.h"
#include "tests/support/log_lines.h"
#include "tests/support/vector_near.h"

namespace scurry::game {
namespace {

constexpr float kFrame60 = 1.0f / 60.0f;
/// The panel's pivot before the slide in (unit: px).
constexpr float kWaitingX = -200.0f;

using test_support::near;

/// A canvas and the tween service, run one frame at a time.
class Stage {
public:
    explicit Stage(Vec2 screen) : ui(screen) { ui.engine.services().provide(globals); }

    Transform& element(const char* name, Vec2 anchor, Vec2 size, Transform* parent = nullptr) {
        return ui.element(name, {anchor, anchor, Vec2(0.5f), Vec2(0.0f), size}, parent).transform();
    }
    void frame(float dt) { ui.engine.frame(dt); }
    /// Frames of `dt` until the game clock reads `seconds`.
    void runTo(double seconds, float dt) {
        while (ui.engine.time().time < seconds - 1e-4) {
            frame(dt);
        }
    }
    double now() const { return ui.engine.time().time; }

    // Fresh for each stage, as a new session's are; provided before anything is made.
    Globals globals;
    test_support::CanvasFixture ui;
    Tweens tweens{ui.engine};
};

enum class Manager { WithButton, WithoutButton, None };

/// The start panel with its start button inside it, and the game manager that knows the button.
class StartScreen : public Stage {
public:
    explicit StartScreen(Vec2 screen, Vec3 panelScale = Vec3(1.0f), Manager manager = Manager::WithButton,
                         bool buttonVisible = false)
        : Stage(screen) {
        panel.setLocalScale(panelScale);
        button.setActive(buttonVisible);
        if (manager != Manager::None) {
            auto& hub = ui.scene.createObject("Game Manager").addComponent<GameManager>();
            if (manager == Manager::WithButton) {
                hub.startButton = &button;
            }
        }
        panel.object().addComponent<UIStartPanel>();
    }

    float x() const { return panel.position().x; }
    /// Runs frames until one in which the panel did not move: the frame in which the slide in ended.
    /// Returns how many frames moved it.
    int runSlideIn(float dt) {
        int moved = 0;
        for (float before = x(); moved <= 2.0f / dt; before = x(), ++moved) {
            frame(dt);
            if (x() == before) {
                return moved;
            }
        }
        ADD_FAILURE() << "the panel kept moving";
        return moved;
    }
    int warningsAbout(const std::string& what) {
        return test_support::countLines(ui.engine.log(), LogLevel::Warning, what);
    }

    Transform& panel = element("Start Panel", Vec2(0.5f, 0.75f), Vec2(900.0f, 440.0f));
    SceneObject& button = element("Start Button", Vec2(0.5f, 0.0f), Vec2(520.0f, 170.0f), &panel).object();
};

TEST(StartPanelTest, SlidesInToTheMiddleWaitsForTheTapAndSlidesOutPastTheRightEdge) {
    struct Case {
        const char* name;
        Vec2 screen;
        float dt;
        float middle;
        float height;
        float outside;
    };
    const Case cases[] = {
        {"phone at 60 fps: 1/12 of the way each frame", Vec2(1080.0f, 1920.0f), kFrame60, 540.0f, 1440.0f,
         1580.0f},
        {"odd sizes drop the remainder", Vec2(1081.0f, 1921.0f), kFrame60, 540.0f, 1440.0f, 1581.0f},
        {"8 fps: 5/8 of the way each frame", Vec2(1080.0f, 1920.0f), 0.125f, 540.0f, 1440.0f, 1580.0f},
        {"4 fps: a frame goes all the way", Vec2(720.0f, 1280.0f), 0.25f, 360.0f, 960.0f, 1220.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartScreen screen(c.screen);
        const float share = std::min(5.0f * c.dt, 1.0f);
        auto expectAt = [&](float target, float remaining, int frame) {
            const Vec3 at = screen.panel.position();
            EXPECT_NEAR(at.x, target - remaining, 0.01f) << "frame " << frame;
            EXPECT_EQ(at.y, c.height) << "frame " << frame;
            EXPECT_EQ(at.z, 0.0f) << "frame " << frame;
        };

        // In: from -200, each frame takes its share of what is left, for a second.
        float remaining = c.middle - kWaitingX;
        int frames = 0;
        while (frames <= 2.0f / c.dt && !screen.button.activeSelf()) {
            screen.frame(c.dt);
            if (!screen.button.activeSelf()) {
                remaining *= 1.0f - share;
                expectAt(c.middle, remaining, ++frames);
                if (frames == 1 && c.dt == kFrame60) {
                    // 5 × 1/60 = 1/12 of the 740 px from -200 to 540: 678.33 px are left, at -138.33.
                    EXPECT_NEAR(screen.x(), -138.33f, 0.01f);
                }
            }
        }
        expectAt(c.middle, remaining, frames);  // the frame that shows the button does not move it
        EXPECT_GE(frames * c.dt, 1.0f - 1e-4f);
        EXPECT_LT((frames - 1) * c.dt, 1.0f + 1e-4f) << "slid on after a second";
        if (c.dt == kFrame60) {
            EXPECT_NEAR(remaining / (c.middle - kWaitingX), 0.005f, 0.0006f) << "short of the middle";
        }

        // Still for the pulse's second and for as long as the start button shows: it waits for the tap.
        const float held = screen.x();
        screen.runTo(screen.now() + 5.0, c.dt);
        EXPECT_EQ(screen.x(), held) << "the panel waits for the player's tap";
        screen.button.setActive(false);

        // Out, from the frame the tap hid the button: the same ease towards 500 px past the right edge,
        // for as many frames as it came in.
        remaining = c.outside - held;
        for (int frame = 1; frame <= frames; ++frame) {
            screen.frame(c.dt);
            remaining *= 1.0f - share;
            expectAt(c.outside, remaining, frame);
        }
        const float last = screen.x();
        EXPECT_NEAR(last, c.outside, 0.01f * (c.outside - c.middle));
        screen.runTo(screen.now() + 1.0, c.dt);
        EXPECT_EQ(screen.x(), last) << "stays off the right edge";
    }
}

TEST(StartPanelTest, ANarrowPanelWidensWhileSlidingInAndGetsItsOwnScaleBackAfterThePulse) {
    struct Case {
        const char* name;
        Vec3 scale;
        float after12Frames;
    };
    const Case cases[] = {
        {"narrow: widens by 0.5 per second up to 1", Vec3(0.8f, 0.9f, 1.1f), 0.9f},
        {"full width is kept", Vec3(1.0f, 0.9f, 1.1f), 1.0f},
        {"wider is kept", Vec3(1.3f, 0.9f, 1.1f), 1.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartScreen screen(Vec2(1080.0f, 1920.0f), c.scale);
        for (int i = 0; i < 12; ++i) {
            screen.frame(kFrame60);
        }
        EXPECT_TRUE(near(screen.panel.localScale(), Vec3(c.after12Frames, c.scale.y, c.scale.z)));

        screen.runSlideIn(kFrame60);
        const float width = screen.panel.localScale().x;
        if (c.scale.x < 1.0f) {
            EXPECT_GE(width, 1.0f);
            EXPECT_LE(width, 1.0f + 0.5f * kFrame60 + 1e-5f) << "widened past 1";
        } else {
            EXPECT_EQ(width, c.scale.x);
        }

        screen.runTo(screen.now() + 1.1, kFrame60);
        EXPECT_EQ(screen.panel.localScale(), c.scale) << "after the pulse";
        screen.runTo(screen.now() + 1.5, kFrame60);
        EXPECT_EQ(screen.panel.localScale(), c.scale) << "sliding out and gone";
    }
}

TEST(StartPanelTest, ShowsTheStartButtonOnceAtTheEndOfTheSlideInAndPulsesItsHeightForASecond) {
    const Vec3 scale(1.2f, 0.9f, 1.0f);
    for (bool visibleBefore : {false, true}) {
        SCOPED_TRACE(visibleBefore ? "button already visible" : "button hidden by the scene");
        StartScreen screen(Vec2(1080.0f, 1920.0f), scale, Manager::WithButton, visibleBefore);
        screen.runTo(58 * kFrame60, kFrame60);
        EXPECT_EQ(screen.button.activeSelf(), visibleBefore) << "still sliding in";
        screen.runSlideIn(kFrame60);
        ASSERT_TRUE(screen.button.activeSelf());

        // The pulse took its first step in the frame that ended the slide in; OutQuad at half way is 0.75.
        const double pulseBegan = screen.now() - kFrame60;
        const std::pair<double, float> samples[] = {{0.15, 0.75f}, {0.3, 1.0f},   {0.45, 0.75f},
                                                    {0.6, 0.0f},   {0.75, 0.75f}, {0.9, 1.0f}};
        for (auto [time, along] : samples) {
            screen.runTo(pulseBegan + time, kFrame60);
            EXPECT_TRUE(near(screen.panel.localScale(), scale + Vec3(0.0f, 0.2f * along, 0.0f))) << time;
            if (time == 0.3) {
                screen.button.setActive(false);  // as the first press does
            }
        }
        screen.runTo(pulseBegan + 1.05, kFrame60);
        EXPECT_EQ(screen.panel.localScale(), scale);
        screen.runTo(pulseBegan + 3.0, kFrame60);
        EXPECT_EQ(screen.panel.localScale(), scale) << "the pulse was stopped, not just interrupted";
        EXPECT_FALSE(screen.button.activeSelf()) << "shown once only";
    }
}

TEST(StartPanelTest, WithoutTheManagerOrItsStartButtonThePanelStopsInTheMiddle) {
    struct Case {
        Manager manager;
        const char* missing;
    };
    for (const Case& c : {Case{Manager::None, "GameManager.Instance"},
                          Case{Manager::WithoutButton, "GameManager.startButton"}}) {
        SCOPED_TRACE(c.missing);
        StartScreen screen(Vec2(1080.0f, 1920.0f), Vec3(1.0f), c.manager);
        screen.runSlideIn(kFrame60);
        const Vec3 stopped = screen.panel.position();
        screen.runTo(screen.now() + 3.0, kFrame60);
        EXPECT_EQ(screen.panel.position(), stopped);
        EXPECT_NEAR(stopped.x, 540.0f, 5.0f);
        EXPECT_EQ(screen.panel.localScale(), Vec3(1.0f)) << "no pulse";
        EXPECT_FALSE(screen.button.activeSelf());
        EXPECT_EQ(screen.tweens.activeCount(), 0);
        EXPECT_EQ(screen.warningsAbout(c.missing), 1);
    }
}

TEST(TapToPlayTest, PulsesBetweenItsOwnScaleAndOnePointOneEndlessly) {
    // Seconds since the first frame, and how far along the way to 1.1 the prompt is.
    const std::pair<double, float> samples[] = {{0.15, 0.75f}, {0.3, 1.0f}, {0.45, 0.75f},
                                                {0.6, 0.0f},   {6.0, 0.0f}, {6.15, 0.75f}};
    for (Vec3 own : {Vec3(0.8f), Vec3(1.0f, 0.5f, 2.0f)}) {
        SCOPED_TRACE(testing::Message() << "own scale " << own.x << ", " << own.y << ", " << own.z);
        Stage stage(Vec2(1080.0f, 1920.0f));
        Transform& prompt = stage.element("Tap To Play", Vec2(0.5f, 0.22f), Vec2(900.0f, 140.0f));
        prompt.setLocalScale(own);
        prompt.object().addComponent<TapToPlay>();
        for (auto [time, along] : samples) {
            stage.runTo(time, kFrame60);
            EXPECT_TRUE(near(prompt.localScale(), own + (Vec3(1.1f) - own) * along, 2e-4f)) << time;
        }
    }
}

}  // namespace
}  // namespace scurry::game
