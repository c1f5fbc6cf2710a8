// Through OpenGL, off-screen: a mouse hidden behind a wall shows as its outline over the wall, in a
// flat colour; where it is in plain sight it is drawn as itself; a faded wall lets the mouse itself
// show through instead, drawn again over the wall.

#include <gtest/gtest.h>

#include "engine/render/render_components.h"
#include "engine/window/sdl/offscreen_screen.h"
#include "tests/support/pixels.h"

namespace scurry {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

using test_support::Rgb;

TEST(OutlineDrawing, AHiddenMouseShowsItsOutlineOverWhatHidesIt) {
    struct Case {
        const char* what;
        Vec4 outline;
        float wallFade;
        // At the hidden mouse's place on screen.
        Rgb expected;
    };
    const Vec4 yellow(1.0f, 1.0f, 0.0f, 1.0f);
    const Case cases[] = {
        {"outlined behind the wall", yellow, 1.0f, {255, 255, 0}},
        {"no outline", Vec4(0.0f), 1.0f, {0, 0, 255}},
        // The mouse's red through the wall's far and near faces, each blending a quarter of blue
        // over it (0.75² of the red is left, 143, 0, 112), and no outline; then the mouse once more
        // over that at 0.6.
        {"behind a faded wall", yellow, 0.25f, {210, 0, 45}},
    };
    for (const Case& c : cases) {
        Engine engine{1, false};
        std::string error;
        auto screen = OffscreenScreen::open(engine, kWidth, kHeight, error);
        ASSERT_TRUE(screen) << error;
        Scene& scene = engine.createEmptyScene("outline");
        const auto solid = [&scene](const char* name, Vec3 at, Vec3 size, Vec4 color) -> MeshRenderer& {
            SceneObject& made = scene.createObject(name);
            made.transform().setPosition(at);
            made.transform().setLocalScale(size);
            made.addComponent<MeshFilter>();
            auto& renderer = made.addComponent<MeshRenderer>();
            renderer.material().color = color;
            return renderer;
        };
        // No light: every colour is drawn as it is. The camera looks along +z from 5 m back.
        SceneObject& eye = scene.createObject("Camera");
        eye.transform().setPosition(Vec3(0.0f, 1.0f, -5.0f));
        eye.addComponent<Camera>().background = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
        // The wall covers the left half of the view; one mouse hides behind it, one is in sight.
        solid("Wall", Vec3(-1.5f, 1.0f, -2.0f), Vec3(3.0f, 3.0f, 0.1f), Vec4(0.0f, 0.0f, 1.0f, 1.0f))
            .setFade(c.wallFade);
        solid("Hidden Mouse", Vec3(-1.0f, 1.0f, 0.0f), Vec3(0.5f), Vec4(1.0f, 0.0f, 0.0f, 1.0f))
            .setOutline(c.outline);
        solid("Seen Mouse", Vec3(1.0f, 1.0f, 0.0f), Vec3(0.5f), Vec4(1.0f, 0.0f, 0.0f, 1.0f))
            .setOutline(c.outline);
        engine.frame(1.0f / 60.0f);
        const auto pixels = screen->pixels();
        const auto at = [&pixels](int x, int y) { return test_support::pixelFromBottom(pixels, kWidth, kHeight, x, y); };

        // 5 m ahead the view is 2.89 m high and 1.62 m wide each side of its centre: the hidden
        // mouse is about x 52, the seen one x 218, both at y 240, 20 pixels each side.
        const Rgb hidden = at(52, 240);
        EXPECT_NEAR(hidden.r, c.expected.r, 3) << c.what;
        EXPECT_NEAR(hidden.g, c.expected.g, 3) << c.what;
        EXPECT_NEAR(hidden.b, c.expected.b, 3) << c.what;
        const Rgb seen = at(218, 240);
        EXPECT_EQ(seen.r, 255) << c.what << ": in sight it is drawn as itself";
        EXPECT_EQ(seen.g + seen.b, 0) << c.what;
        // Beside the hidden mouse the wall is the wall's own colour: the outline keeps to its shape.
        const Rgb wall = at(52, 300);
        EXPECT_EQ(wall.r, 0) << c.what;
        EXPECT_GT(wall.b, 40) << c.what;
        EXPECT_EQ(wall.g, 0) << c.what;
    }
}

}  // namespace
}  // namespace scurry
