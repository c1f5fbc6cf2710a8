// Who hears the pointer: the topmost element that catches it, or the first listener above it; and a
// button's bound operation, called on release over it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/scene_file.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "tests/support/canvas_fixture.h"

namespace scurry {
namespace {

using test_support::CanvasFixture;
using test_support::PointerListener;
using test_support::RectLayout;

/// Counts calls of its operation "Bump", as a game manager's StartButton would be called.
class Counter : public Component {
public:
    int bumps = 0;
    // Reached through the name given in menuRegistry(), which the onClick entry in kMenu refers
    // to.
    void Bump() { ++bumps; }
};

// Each helper runs one whole frame with its input fed in, so events have been delivered by the
// time it returns.
class PointerRoutingTest : public testing::Test {
protected:
    void press(Vec2 at) {
        ui.frame([at](Input& input) { input.pressPointer(at); });
    }
    void drag(Vec2 to) {
        ui.frame([to](Input& input) { input.movePointer(to); });
    }
    void release(Vec2 at) {
        ui.frame([at](Input& input) { input.releasePointer(at); });
    }
    // Press and release fall within a single frame, and the routing must still deliver down, up
    // and click.
    void tap(Vec2 at) {
        ui.frame([at](Input& input) {
            input.pressPointer(at);
            input.releasePointer(at);
        });
    }

    CanvasFixture ui;
};

// Two overlapping listeners: "Back" spans 440..640 x 860..1060, "Front" 540..740 x 960..1160.
constexpr RectLayout kBack{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}};
// The overlap with kBack is 540..640 by 960..1060, which is where a press has to choose between
// them.
constexpr RectLayout kFront{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {200, 200}};

TEST_F(PointerRoutingTest, ThePressGoesToTheTopmostElementAndItKeepsThePointerUntilRelease) {
    PointerListener& back = ui.listeningImage("Back", kBack);
    PointerListener& front = ui.listeningImage("Front", kFront);
    ui.frame();

    press({600, 1000});  // in both: the later sibling is on top
    drag({610, 1000});
    drag({610, 1000});    // no movement, no drag
    drag({300, 300});     // off both: still the front's drag
    release({300, 300});  // released elsewhere: no click
    // The front one hears the drag and the release outside its rectangle because it took the
    // press; a click also needs the release to be over it.
    EXPECT_EQ(front.heard,
              (std::vector<std::string>{"down 600,1000", "drag 610,1000", "drag 300,300", "up 300,300"}));
    EXPECT_TRUE(back.heard.empty());

    tap({450, 870});  // only in the back one
    EXPECT_EQ(back.heard, (std::vector<std::string>{"down 450,870", "up 450,870", "click"}));
    EXPECT_EQ(front.heard.size(), 4u);
}

TEST_F(PointerRoutingTest, ElementsThatCatchThePointerHideWhatIsUnderThem) {
    // Stretched over the whole screen and created first, so it lies beneath everything added
    // later.
    PointerListener& stick = ui.listeningImage("Stick Area", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    RectTransform& panel = ui.element("Panel", kBack);
    panel.object().addComponent<Image>();
    RectTransform& label = ui.element("Label", kFront);
    label.object().addComponent<Text>().setText("passes the pointer on");
    ui.frame();

    // The search for a listener goes up through parents, not down to whatever lies underneath, so
    // the stick hears nothing.
    tap({500, 900});  // on the panel: caught, and nobody listens there
    EXPECT_TRUE(stick.heard.empty());
    tap({700, 1100});  // on the label only: labels do not catch the pointer
    // One tap is three entries: down, up and click.
    EXPECT_EQ(stick.heard.size(), 3u);

    // An inactive panel no longer catches the pointer, so the same point now reaches the stick and
    // adds three more entries.
    panel.object().setActive(false);
    tap({500, 900});
    EXPECT_EQ(stick.heard.size(), 6u);
}

TEST_F(PointerRoutingTest, AnImageWithoutAListenerPassesThePressToTheListenerAboveIt) {
    PointerListener& card = ui.listeningImage("Card", kBack);
    // Centred on the card, so the tap at 540,960 hits the icon first and has to climb to its
    // parent.
    RectTransform& icon =
        ui.element("Icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}}, &card.transform());
    icon.object().addComponent<Image>();
    ui.frame();
    tap({540, 960});
    EXPECT_EQ(card.heard, (std::vector<std::string>{"down 540,960", "up 540,960", "click"}));
}

// The button refers to its target by object, component and operation name. Its label stretches
// over the whole button, so a press on the button always meets the label as well.
constexpr const char* kMenu = R"({"objects": [
    {"name": "Manager", "components": [{"type": "Counter"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Start Button", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0.25], "anchorMax": [0.5, 0.25], "sizeDelta": [520, 170]},
            {"type": "Image", "shape": "Rounded", "color": [0.3, 0.7, 0.3, 1]},
            {"type": "Button", "onClick": {"object": "Manager", "component": "Counter", "operation": "Bump"}}],
         "children": [{"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": "PLAY"}]}]}
    ]}]})";

ComponentRegistry menuRegistry() {
    ComponentRegistry registry;
    registerUiComponents(registry);
    // The operation name must match the one in kMenu, or the reader refuses the file.
    registry.add<Counter>("Counter", "Menu").operation("Bump", &Counter::Bump, "counts one press");
    return registry;
}

TEST_F(PointerRoutingTest, AButtonCallsItsBoundOperationWhenReleasedOverIt) {
    ComponentRegistry registry = menuRegistry();
    SceneFileReader reader{registry, [](std::string_view) { return false; }};
    std::vector<LoadError> errors;
    auto menu = reader.parse(kMenu, "scenes/Menu.json", "Menu", SceneFileKind::Scene, errors);
    ASSERT_TRUE(menu) << describe(errors);
    Scene& scene = ui.engine.createEmptyScene("Menu");
    instantiate(*menu, scene);
    auto* counter = scene.find("Manager")->getComponent<Counter>();
    auto* button = scene.find("Start Button")->getComponent<Button>();
    ui.frame();
    const Vec2 centre = button->getComponent<RectTransform>()->screenCenter();
    // The anchors put the centre at half the width and a quarter of the height: 1920 * 0.25 = 480.
    EXPECT_EQ(centre, Vec2(540.0f, 480.0f));

    press(centre);  // the label over the button passes the press on
    EXPECT_TRUE(button->isPressed());
    // Pressing only marks the button; the operation waits for the release.
    EXPECT_EQ(counter->bumps, 0);
    release(centre);
    EXPECT_EQ(counter->bumps, 1);
    EXPECT_FALSE(button->isPressed());

    press(centre);
    // The button is 170 high, so 200 px above its centre is well outside the half height of 85.
    // This release must not count, leaving the tap after it to bring the total to 2.
    release(centre + Vec2(0.0f, 200.0f));  // slid off before letting go
    tap(centre);
    EXPECT_EQ(counter->bumps, 2);

    // From here a full tap must leave the count as it was.
    button->interactable = false;
    tap(centre);
    EXPECT_EQ(counter->bumps, 2);
}

TEST_F(PointerRoutingTest, AFileNamingAMissingOperationIsRefusedWithTheField) {
    ComponentRegistry registry = menuRegistry();
    SceneFileReader reader{registry, [](std::string_view) { return false; }};
    std::vector<LoadError> errors;
    std::string file = kMenu;
    // Six characters are replaced because the quotes are part of the match; only the operation
    // name in onClick is written that way.
    file.replace(file.find("\"Bump\""), 6, "\"Jump\"");
    EXPECT_FALSE(reader.parse(file, "scenes/Menu.json", "Menu", SceneFileKind::Scene, errors));
    const std::string said = describe(errors);
    // The message has to lead the author to the spot: file, path of object names from the root,
    // then component and field.
    EXPECT_NE(said.find("scenes/Menu.json: Canvas/Start Button: Button.onClick: "), std::string::npos)
        << said;
    EXPECT_NE(said.find("Counter has no operation \"Jump\""), std::string::npos) << said;
}

}  // namespace
}  // namespace scurry
