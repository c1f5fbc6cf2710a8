// The canvas drawn over the 3D view through OpenGL: shapes where their rectangles are, labels in their
// font, the statistics overlay on top. Off-screen, no display needed.

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/render_components.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/window/sdl/offscreen_screen.h"
#include "tests/support/pixels.h"

namespace scurry {
namespace {

// A phone screen at a quarter of the reference: one canvas unit is a quarter pixel.
constexpr int kWidth = 270;
constexpr int kHeight = 480;

using test_support::Rgb;

class CanvasDrawingTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        screen = OffscreenScreen::open(engine, kWidth, kHeight, error);
        ASSERT_TRUE(screen) << error;
        screen->addCanvasSource(canvas);
        input.setScreenSize(Vec2(kWidth, kHeight));
        SceneObject& eye = scene.createObject("Camera");
        eye.addComponent<Camera>().background = Vec4(0.1f, 0.1f, 0.4f, 1.0f);
        root.addComponent<Canvas>();
    }

    RectTransform& element(const char* name, Vec2 anchor, Vec2 size) {
        SceneObject& object = scene.createObject(name, &root.transform());
        auto& rect = object.addComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.sizeDelta = size;
        return rect;
    }

    /// The pixel at (x, y) from the bottom-left, after a frame.
    Rgb pixel(const std::vector<std::uint8_t>& pixels, int x, int y) const {
        return test_support::pixelFromBottom(pixels, kWidth, kHeight, x, y);
    }

    Engine engine{1, false};
    Input input;
    std::unique_ptr<OffscreenScreen> screen;
    CanvasSystem canvas{engine, input, SCURRY_SOURCE_DIR "/assets"};
    Scene& scene = engine.createEmptyScene("ui");
    SceneObject& root = scene.createObject("Canvas");
};

TEST_F(CanvasDrawingTest, ShapesAndLabelsAreDrawnOverTheViewWhereTheirRectanglesAre) {
    // A red card in the upper half, a yellow disc in the lower left, a label across the bottom.
    element("Card", {0.5f, 0.75f}, {800, 400}).object().addComponent<Image>().color = Vec4(1, 0, 0, 1);
    auto& card = *scene.find("Card")->getComponent<Image>();
    card.shape = ImageShape::Rounded;
    card.cornerRadius = 120.0f;
    Image& disc = element("Disc", {0.25f, 0.25f}, {300, 300}).object().addComponent<Image>();
    disc.shape = ImageShape::Circle;
    disc.color = Vec4(1, 1, 0, 1);
    Text& label = element("Label", {0.5f, 0.1f}, {1000, 200}).object().addComponent<Text>();
    label.setText("HELLO");
    label.fontSize = 160.0f;
    label.bold = true;
    engine.frame(1.0f / 60.0f);
    const auto pixels = screen->pixels();

    // The card spans x 35..235, y 310..410 on screen; its corners are cut round.
    const Rgb middle = pixel(pixels, 135, 360);
    EXPECT_GT(middle.r, 240);
    EXPECT_LT(middle.g + middle.b, 20);
    EXPECT_LT(pixel(pixels, 36, 409).r, 60) << "the rounded corner lets the background through";
    EXPECT_LT(pixel(pixels, 20, 360).r, 60) << "outside the card";

    // The disc: centre (67.5, 120), radius 37.5 px; its bounding box's corner is background.
    const Rgb centre = pixel(pixels, 67, 120);
    EXPECT_GT(centre.r + centre.g, 480);
    EXPECT_LT(pixel(pixels, 33, 86).g, 60);

    // The label: some white letter pixels along its middle, background between them.
    int white = 0;
    int dark = 0;
    for (int x = 60; x < 210; ++x) {
        const Rgb p = pixel(pixels, x, 48);
        white += p.r > 200 && p.g > 200 && p.b > 200;
        dark += p.r < 60;
    }
    EXPECT_GT(white, 15);
    EXPECT_GT(dark, 15);
}

TEST_F(CanvasDrawingTest, TheStatisticsOverlayDarkensTheBottomLeftCornerWhenShown) {
    Image& backdrop = element("Backdrop", {0.5f, 0.5f}, {1080, 1920}).object().addComponent<Image>();
    backdrop.color = Vec4(1, 1, 1, 1);
    engine.frame(1.0f / 60.0f);
    EXPECT_GT(pixel(screen->pixels(), 12, 14).r, 240);
    EXPECT_GT(pixel(screen->pixels(), 12, kHeight - 14).r, 240);

    canvas.frameStats().setVisible(true);
    canvas.frameStats().recordFrame(0.6f, screen->drawCalls());
    engine.frame(1.0f / 60.0f);
    EXPECT_LT(pixel(screen->pixels(), 12, 14).r, 160);
    EXPECT_GT(pixel(screen->pixels(), 12, kHeight - 14).r, 240) << "the top left, where a HUD sits, stays clear";
    EXPECT_EQ(canvas.frameStats().text(),
              "600.0 ms  2 fps  " + std::to_string(canvas.frameStats().drawCalls()) + " draw calls");
}

}  // namespace
}  // namespace scurry
