// Where elements land on screens of different sizes, and how anchored positions and pixel positions
// stay in step.

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/canvas_fixture.h"

namespace scurry {
namespace {

using test_support::CanvasFixture;
using test_support::RectLayout;

// Checks where elements end up in screen pixels after a layout pass, and whether hit tests agree
// with that. Each test builds a fixture with a canvas, adds elements from anchors, pivot, offset
// and size in canvas units, and runs a frame so that positions are worked out. Expected values are
// in pixels, so offsets and sizes are multiplied by the canvas scale while anchors are fractions
// of the parent's rectangle. Later tests change something after a first frame and compare the
// result, either at once or after another frame.
struct LayoutCase {
    const char* name;
    Vec2 screen;
    RectLayout layout;
    Vec2 pivotOnScreen;  ///< px
    Vec2 sizeOnScreen;   ///< px
};

// The scale is the geometric blend of the width and height ratios: 1 on 1080 × 1920, 0.5 on 540 × 960,
// sqrt(1081 / 1080) on 1081 × 1920.
const float kOdd = std::sqrt(1081.0f / 1080.0f);

// Each layout lists anchorMin, anchorMax, pivot, anchored position and size delta. For "top right
// half" the scale is 0.5, so the pivot is 540 - 40 * 0.5 = 520 by 960 - 60 * 0.5 = 930, and the
// size is 165 by 65. With split anchors the delta is added to the stretched span: 1080 - 100 = 980
// wide. The odd screen catches offsets that are left unscaled or rounded to whole pixels.
const LayoutCase kLayoutCases[] = {
    {"centred",
     {1080, 1920},
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
     {540, 960},
     {200, 100}},
    {"centred half",
     {540, 960},
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
     {270, 480},
     {100, 50}},
    {"centred odd",
     {1081, 1920},
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
     {540.5f, 960},
     {200 * kOdd, 100 * kOdd}},
    {"top right corner",
     {1080, 1920},
     {{1, 1}, {1, 1}, {1, 1}, {-40, -60}, {330, 130}},
     {1040, 1860},
     {330, 130}},
    {"top right half", {540, 960}, {{1, 1}, {1, 1}, {1, 1}, {-40, -60}, {330, 130}}, {520, 930}, {165, 65}},
    {"top right odd",
     {1081, 1920},
     {{1, 1}, {1, 1}, {1, 1}, {-40, -60}, {330, 130}},
     {1081 - 40 * kOdd, 1920 - 60 * kOdd},
     {330 * kOdd, 130 * kOdd}},
    {"upper quarter",
     {1080, 1920},
     {{0.5f, 0.75f}, {0.5f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {900, 440}},
     {540, 1440},
     {900, 440}},
    {"upper quarter odd",
     {1081, 1920},
     {{0.5f, 0.75f}, {0.5f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {900, 440}},
     {540.5f, 1440},
     {900 * kOdd, 440 * kOdd}},
    {"bottom left pivot", {540, 960}, {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50}}, {5, 10}, {25, 25}},
    {"stretched with margins",
     {1080, 1920},
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}},
     {540, 960},
     {980, 1720}},
    {"stretched half",
     {540, 960},
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}},
     {270, 480},
     {490, 860}},
    {"bottom band, pivot off centre",
     {1080, 1920},
     {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 300}},
     {540, 30},
     {1080, 300}},
};

TEST(CanvasLayoutTest, AnchorsAndPivotsPlaceElementsOnEveryScreen) {
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        CanvasFixture ui(c.screen);
        RectTransform& rect = ui.element("Element", c.layout);
        ui.frame();
        const Vec3 pivot = rect.transform().position();
        EXPECT_NEAR(pivot.x, c.pivotOnScreen.x, 1e-3f);
        EXPECT_NEAR(pivot.y, c.pivotOnScreen.y, 1e-3f);
        // size() is in canvas units, unlike the transform's position, so it needs the canvas scale
        // before it can be compared with pixels.
        const Vec2 sizeOnScreen = rect.size() * ui.canvasObject.getComponent<Canvas>()->scaleFactor();
        EXPECT_NEAR(sizeOnScreen.x, c.sizeOnScreen.x, 1e-3f);
        EXPECT_NEAR(sizeOnScreen.y, c.sizeOnScreen.y, 1e-3f);
        // The rectangle's corners bracket the pivot as the pivot says.
        EXPECT_TRUE(rect.containsScreenPoint(Vec2(pivot) + (Vec2(0.5f) - c.layout.pivot) * c.sizeOnScreen));
        // The factor 1.01 lands one percent of the size beyond the top right corner, whatever the
        // pivot is: 2 px past the right edge for a width of 200. The 0.5 above lands on the
        // rectangle's centre in the same way.
        EXPECT_FALSE(rect.containsScreenPoint(Vec2(pivot) + (Vec2(1.01f) - c.layout.pivot) * c.sizeOnScreen));
    }
}

TEST(CanvasLayoutTest, ChildrenAreLaidOutInTheirParentsRectangle) {
    CanvasFixture ui(Vec2(540.0f, 960.0f));
    RectTransform& badge = ui.element("Gold", {{1, 1}, {1, 1}, {1, 1}, {-40, -60}, {330, 130}});
    // Anchored to the middle of the badge's left edge, so the offset of 72 units becomes 36 px at
    // half scale.
    RectTransform& icon =
        ui.element("Icon", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {72, 0}, {96, 96}}, &badge.transform());
    ui.frame();
    // The badge spans x 355..520 and y 865..930 on screen; the icon sits 36 px in from its left edge.
    EXPECT_NEAR(icon.transform().position().x, 355.0f + 36.0f, 1e-3f);
    // Halfway up the badge: (865 + 930) / 2.
    EXPECT_NEAR(icon.transform().position().y, 897.5f, 1e-3f);
    // The pivot is in the middle, so the centre and the position coincide here.
    EXPECT_NEAR(icon.screenCenter().x, 391.0f, 1e-3f);
}

TEST(CanvasLayoutTest, PixelPositionsAndAnchoredPositionsStayInStep) {
    CanvasFixture ui;
    RectTransform& panel =
        ui.element("Panel", {{0.5f, 0.75f}, {0.5f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {900, 440}});
    ui.frame();

    // Game code moves the panel in screen pixels, off the left edge.
    panel.transform().setPosition(Vec3(-200.0f, 1440.0f, 0.0f));
    // Read before another frame runs, so the anchored position must already follow the pixel move:
    // the anchor is at x = 540, and -200 - 540 = -740.
    EXPECT_EQ(panel.anchoredPosition(), Vec2(-740.0f, 0.0f));
    ui.frame();
    // The layout must not pull the panel back to where it was first placed.
    EXPECT_EQ(panel.transform().position(), Vec3(-200.0f, 1440.0f, 0.0f));

    // A new screen keeps the anchored position, not the pixels.
    ui.input.setScreenSize(Vec2(540.0f, 960.0f));
    ui.frame();
    EXPECT_EQ(panel.anchoredPosition(), Vec2(-740.0f, 0.0f));
    // The anchor is now at 540 * 0.5 = 270 and the offset is -740 * 0.5 = -370, which gives -100.
    EXPECT_NEAR(panel.transform().position().x, 270.0f - 370.0f, 1e-3f);
    EXPECT_NEAR(panel.transform().position().y, 720.0f, 1e-3f);

    // The other direction also takes effect without a frame: 270 + 10 * 0.5 = 275 and 720 + 20 *
    // 0.5 = 730.
    panel.setAnchoredPosition(Vec2(10.0f, 20.0f));
    EXPECT_NEAR(panel.transform().position().x, 275.0f, 1e-3f);
    EXPECT_NEAR(panel.transform().position().y, 730.0f, 1e-3f);
}

TEST(CanvasLayoutTest, ResizingAParentMovesChildrenAnchoredToItsEdges) {
    CanvasFixture ui;
    RectTransform& parent =
        ui.element("Parent", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});
    RectTransform& corner =
        ui.element("Corner", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {10, 10}}, &parent.transform());
    ui.frame();
    // The parent's top right corner: 540 + 100 by 960 + 100.
    EXPECT_EQ(Vec2(corner.transform().position()), Vec2(640.0f, 1060.0f));
    parent.setSize(Vec2(parent.width() + 20.0f, parent.height() + 20.0f));
    EXPECT_EQ(parent.width(), 220.0f);
    ui.frame();
    // Growing by 20 about a centred pivot moves each edge by 10, and the child follows while its
    // own anchored position stays zero.
    EXPECT_EQ(Vec2(corner.transform().position()), Vec2(650.0f, 1070.0f));
    EXPECT_EQ(corner.anchoredPosition(), Vec2(0.0f));
}

// A canvas lays out again only when something it reads has changed, so every such change must show
// in the next frame. A panel of 200 × 200 at the centre of a 1080 × 1920 screen, with a corner
// element pinned to its top right; the canvas sits inside a level object.
TEST(CanvasLayoutTest, EveryChangeALayoutReadsShowsInTheNextFrame) {
    // Member order matters: the references are initialised from the fixture above them, and the
    // corner needs the panel as its parent.
    struct Ui {
        CanvasFixture ui;
        Transform& level = ui.scene.createObject("Level").transform();
        Canvas& canvas = *ui.canvasObject.getComponent<Canvas>();
        RectTransform& panel =
            ui.element("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});
        RectTransform& corner =
            ui.element("Corner", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {10, 10}}, &panel.transform());
    };
    // Expected positions follow from the panel's centre plus half its size. A size of 300 gives
    // 540 + 150 = 690 by 960 + 150 = 1110; a reference of half the screen gives scale 2, so 540 +
    // 200 = 740 by 960 + 200 = 1160.
    const struct {
        const char* what;
        std::function<void(Ui&)> change;
        Vec2 corner;  ///< px
    } cases[] = {
        {"nothing", [](Ui&) {}, {640, 1060}},
        {"the panel's size is written", [](Ui& s) { s.panel.sizeDelta = Vec2(300.0f); }, {690, 1110}},
        {"the panel's anchors are written",
         [](Ui& s) { s.panel.anchorMin = s.panel.anchorMax = Vec2(0.0f); },
         {100, 100}},
        {"the corner's anchors are written",
         [](Ui& s) { s.corner.anchorMin = s.corner.anchorMax = Vec2(0.0f); },
         {440, 860}},
        {"the panel is moved by code",
         [](Ui& s) {
             s.panel.transform().setPosition({100, 200, 0});
         },
         {200, 300}},
        {"the screen shrinks",
         [](Ui& s) {
             s.ui.input.setScreenSize({540, 960});
         },
         {320, 530}},
        {"the reference resolution is written",
         [](Ui& s) {
             s.canvas.referenceResolution = {540, 960};
         },
         {740, 1160}},
        {"the corner moves to the canvas itself",
         [](Ui& s) { s.corner.transform().setParent(&s.ui.canvasObject.transform(), false); },
         {1080, 1920}},
        {"the level holding the canvas moves and grows",
         [](Ui& s) {
             // The expected corner equals the untouched one: a canvas fills the screen regardless
             // of the transform of the object holding it.
             s.level.setPosition({5, 0, 3});
             s.level.setLocalScale({2, 2, 2});
         },
         {640, 1060}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ui s;
        s.ui.canvasObject.transform().setParent(&s.level);
        // This first frame settles the layout, so the change below is the only reason left to lay
        // out again. Without it the first layout would pick up the change and the case would prove
        // nothing.
        s.ui.frame();
        ASSERT_EQ(Vec2(s.corner.transform().position()), Vec2(640.0f, 1060.0f));
        c.change(s);
        s.ui.frame();
        const Vec3 corner = s.corner.transform().position();
        EXPECT_NEAR(corner.x, c.corner.x, 1e-3f);
        EXPECT_NEAR(corner.y, c.corner.y, 1e-3f);
    }
}

TEST(CanvasLayoutTest, ATurnedElementIsHitWhereItIsDrawn) {
    CanvasFixture ui;
    // A long bar at the centre, turned a quarter: it now stands upright.
    RectTransform& bar = ui.element("Arrow", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40}});
    // The bar spanned 340..740 by 940..980 and now covers 520..560 by 760..1160. The two probes
    // below would give opposite answers if the turn were ignored.
    bar.transform().setLocalEulerAngles(Vec3(0.0f, 0.0f, -90.0f));
    ui.frame();
    EXPECT_TRUE(bar.containsScreenPoint({540, 960 + 190}));
    EXPECT_FALSE(bar.containsScreenPoint({540 + 190, 960}));
    // A zero scale cannot be inverted to map the point back into the rectangle, so even the pivot
    // itself must count as a miss.
    bar.transform().setLocalScale(Vec3(0.0f));
    EXPECT_FALSE(bar.containsScreenPoint({540, 960})) << "shrunk to nothing";
}

}  // namespace
}  // namespace scurry
