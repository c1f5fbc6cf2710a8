// A colour pulse along a list of objects: once play has started, each brightens by 0.1 in turn, then
// they darken again from the last to the first, and so on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render_components.h"
#include "engine/tween/tweens.h"
#include "game/game_flow/globals.h"
#include "game/props/color_tween.h"

namespace scurry::game {
namespace {

/// Frames of 1/16 s add up exactly: eight of them make one object's turn.
constexpr float kFrame = 1.0f / 16.0f;
constexpr int kFramesPerTurn = 8;

class ColorTweenTest : public ::testing::Test {
protected:
    ColorTweenTest() { engine.services().provide(globals); }

    /// A pulse over objects of these colours, all made before any of them wakes.
    ColorTween& pulse(const std::vector<Vec4>& colours) {
        Scene::BuildScope building(scene);
        auto& made = scene.createObject("Pulse").addComponent<ColorTween>();
        for (std::size_t i = 0; i < colours.size(); ++i) {
            SceneObject& object = scene.createObject("Light " + std::to_string(i + 1));
            MeshRenderer& renderer = object.addComponent<MeshRenderer>();
            renderer.material().color = colours[i];
            renderers.push_back(&renderer);
            made.objects.emplace_back(&object);
        }
        return made;
    }
    std::vector<Vec4> colours() const {
        std::vector<Vec4> now;
        for (const MeshRenderer* renderer : renderers) {
            now.push_back(renderer->material().color);
        }
        return now;
    }

    /// Fresh for each test, as a new session's are.
    Globals globals;
    Engine engine{1, false};
    Tweens tweens{engine};
    Scene& scene = engine.createEmptyScene("Pulse");
    std::vector<MeshRenderer*> renderers;
};

TEST_F(ColorTweenTest, OneObjectAtATimeBrightensForwardsThenDarkensBackwards) {
    const std::vector<Vec4> base{
        {0.2f, 0.4f, 0.6f, 1.0f}, {0.5f, 0.1f, 0.3f, 1.0f}, {0.9f, 0.8f, 0.1f, 0.5f}};
    ColorTween& made = pulse(base);
    for (int i = 0; i < 10; ++i) {
        engine.frame(kFrame);
    }
    EXPECT_EQ(colours(), base) << "waiting for play to start";
    EXPECT_FALSE(made.sequence.isActive());

    globals.startActive = true;
    // Forwards 0, 1, 2, then backwards 2, 1, 0, then forwards again.
    const int order[] = {0, 1, 2, 2, 1, 0, 0};
    for (int turn = 0; turn < 7; ++turn) {
        const int moving = order[turn];
        const bool brightening = turn < 3 || turn == 6;
        for (int f = 0; f < kFramesPerTurn; ++f) {
            const std::vector<Vec4> before = colours();
            engine.frame(kFrame);
            const std::vector<Vec4> after = colours();
            for (int i = 0; i < 3; ++i) {
                if (i == moving) {
                    EXPECT_NE(after[i], before[i]) << "turn " << turn << ", frame " << f;
                } else {
                    EXPECT_EQ(after[i], before[i]) << "object " << i << ", turn " << turn << ", frame " << f;
                }
            }
        }
        const Vec4 reached = colours()[moving];
        const Vec4 expected = base[moving] + (brightening ? Vec4(0.1f) : Vec4(0.0f));
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_NEAR(reached[channel], expected[channel], 1e-5f)
                << "turn " << turn << ", channel " << channel;
        }
    }
}

TEST_F(ColorTweenTest, BuiltOnTheFirstFrameWhenPlayHasAlreadyStartedAndHarmlessWithNoObjects) {
    globals.startActive = true;
    const std::vector<Vec4> base{{0.3f, 0.3f, 0.3f, 1.0f}};
    ColorTween& one = pulse(base);
    ColorTween& none = scene.createObject("Empty").addComponent<ColorTween>();
    engine.frame(kFrame);
    EXPECT_TRUE(one.sequence.isActive());
    EXPECT_GT(colours()[0].r, base[0].r) << "changing from the first frame";
    EXPECT_TRUE(none.sequence.isActive()) << "built empty";
    for (int i = 1; i < 3 * kFramesPerTurn; ++i) {
        engine.frame(kFrame);
    }
    EXPECT_NEAR(colours()[0].r, base[0].r + 0.1f, 1e-5f) << "one object: up every other half second";
    EXPECT_TRUE(engine.log().lines().empty());
}

}  // namespace
}  // namespace scurry::game
