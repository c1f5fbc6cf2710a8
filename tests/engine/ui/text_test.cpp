// Labels: where their letters go, UTF-8 read safely, and a machine without the font.

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/support/canvas_fixture.h"
#include "tests/support/log_lines.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

using test_support::CanvasFixture;

/// The box around every vertex of the list (min x, min y, max x, max y).
Vec4 boundsOf(const CanvasDrawList& list) {
    Vec4 box(1e9f, 1e9f, -1e9f, -1e9f);
    for (const CanvasVertex& v : list.vertices()) {
        box = Vec4(glm::min(Vec2(box), v.position), glm::max(Vec2(box.z, box.w), v.position));
    }
    return box;
}

TEST(TextTest, ALabelIsDrawnCentredInItsRectangleAndWrappedToIt) {
    CanvasFixture ui(Vec2(540.0f, 960.0f));
    RectTransform& rect = ui.element("Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400}});
    Text& label = rect.object().addComponent<Text>();
    label.setText("Tap to play");
    label.fontSize = 80.0f;
    ui.frame();

    const CanvasDrawList& oneLine = ui.canvas.buildCanvas(540, 960);
    ASSERT_EQ(oneLine.vertices().size(), 9u * 4u);  // nine letters; spaces draw nothing
    const Vec4 box = boundsOf(oneLine);
    // Half scale: 80 units of type are 40 px tall, centred on the screen's middle.
    EXPECT_NEAR((box.x + box.z) * 0.5f, 270.0f, 3.0f);
    EXPECT_NEAR((box.y + box.w) * 0.5f, 480.0f, 6.0f);
    EXPECT_LT(box.w - box.y, 42.0f);
    EXPECT_GT(box.z - box.x, 100.0f);

    // Too wide for one line: broken at the spaces, each line inside the rectangle.
    label.setText("Reach the cheese and keep out of the cat's sight");
    const Vec4 wrapped = boundsOf(ui.canvas.buildCanvas(540, 960));
    EXPECT_GE(wrapped.x, 270.0f - 150.0f);
    EXPECT_LE(wrapped.z, 270.0f + 150.0f);
    EXPECT_GT(wrapped.w - wrapped.y, 80.0f);  // several lines
}

TEST(TextTest, MalformedUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(decodeUtf8("a\xC3\xA9z"), U"a\u00E9z");
    EXPECT_EQ(decodeUtf8("\xE2\x82"), U"\uFFFD\uFFFD");  // cut short
    EXPECT_EQ(decodeUtf8("\xFF"
                         "b"),
              U"\uFFFDb");                       // no such lead byte
    EXPECT_EQ(decodeUtf8("\xC3("), U"\uFFFD(");  // a continuation byte missing
}

TEST(TextTest, WithoutTheFontLabelsAreLeftOutWithOneClearErrorAndTheGameGoesOn) {
    test_support::TempFolder empty;
    Engine engine{1, false};
    Input input;
    CanvasSystem canvas{engine, input, empty.path(), {empty.path()}};
    Scene& scene = engine.createEmptyScene("ui");
    SceneObject& root = scene.createObject("Canvas");
    root.addComponent<Canvas>();
    SceneObject& labelObject = scene.createObject("Label", &root.transform());
    labelObject.addComponent<RectTransform>();
    labelObject.addComponent<Text>().setText("0");

    for (int i = 0; i < 3; ++i) {
        engine.frame(1.0f / 60.0f);
        EXPECT_TRUE(canvas.buildCanvas(540, 960).empty());
    }
    // One error, which names the font and the folder it was looked for in.
    const std::string said = testing::PrintToString(test_support::complaints(engine.log()));
    EXPECT_EQ(test_support::countLines(engine.log(), LogLevel::Error), 1) << said;
    EXPECT_EQ(test_support::countLines(engine.log(), LogLevel::Error, "DejaVuSans.ttf"), 1) << said;
    EXPECT_EQ(test_support::countLines(engine.log(), LogLevel::Error, empty.path().string()), 1) << said;
}

}  // namespace
}  // namespace scurry
