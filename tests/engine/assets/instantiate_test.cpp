// Making objects from a checked template: field values, references into the new copy, pose and flags,
// and the order of awake.

#include "engine/assets/instantiate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/assets/scene_file.h"
#include "engine/core/engine.h"
#include "tests/engine/assets/door_fixture.h"

namespace scurry {
namespace {

using testing_doors::Door;
using testing_doors::doorRegistry;
using testing_doors::Knob;

// The door comes first in the file and its knob later, so the door's awake only sees the knob's turn if
// every field was set before the first awake.
constexpr const char* kDoorway = R"({"object": {
    "name": "Doorway", "tag": "door", "layer": 3,
    "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
    "components": [{"type": "Door", "open": true, "hinges": 3, "width": 0.75, "label": "oak",
                    "axis": [0, 1, 0], "frame": "Doorway/Frame",
                    "knob": {"object": "Doorway/Handle", "component": "Knob"},
                    "panels": ["Doorway/Frame/Left", "Doorway/Frame/Right"], "spare": "Spare Door",
                    "creak": "hinge"}],
    "children": [
        {"name": "Frame", "children": [{"name": "Left"}, {"name": "Right"}]},
        {"name": "Handle", "position": [0.5, 1, 0], "components": [{"type": "Knob", "turn": 45, "enabled": false}]},
        {"name": "Stored", "active": false, "components": [{"type": "Knob", "turn": 10}]}
    ]}})";

// Parses template text with a `SceneFileReader`, makes copies with `instantiate`, and inspects the
// resulting objects and components. The fixture parses the doorway once for each test, and its
// tests cover references, plain values and the timing of awake. Two further suites build their own
// readers: one pushes edge values through the same path, the other resolves references to objects
// already in the scene. The engine's log is part of what is checked, since it shows the problems
// met while copying.
class InstantiateTest : public testing::Test {
protected:
    // A failed parse is reported with the file's errors and leaves `description` empty, so the
    // test body still runs and fails on its own checks too.
    InstantiateTest() {
        std::vector<LoadError> errors;
        // The two checks accept just the one template name and the one sound name that the doorway
        // uses.
        SceneFileReader reader{registry, [](std::string_view name) { return name == "Spare Door"; },
                               [](std::string_view name) { return name == "hinge"; }};
        auto parsed =
            reader.parse(kDoorway, "templates/Doorway.json", "Doorway", SceneFileKind::Template, errors);
        if (!parsed) {
            ADD_FAILURE() << describe(errors);
            return;
        }
        description = std::move(*parsed);
    }

    // Walks a slash-separated path down from `object`, one child name at a time. For "Frame/Left"
    // the first step takes "Frame" and moves `start` to 6, the second takes "Left" and moves it to
    // 11, past the length of 10, which ends the loop.
    static SceneObject& child(SceneObject& object, std::string_view path) {
        Transform* at = &object.transform();
        for (std::size_t start = 0; at && start <= path.size();) {
            // When no slash is left, `find` gives npos; the minimum turns that into the end of the
            // path.
            std::size_t slash = std::min(path.find('/', start), path.size());
            at = at->findChild(path.substr(start, slash - start));
            start = slash + 1;
        }
        if (!at) {
            // A reference cannot stand for "not found", and GoogleTest reports the exception as a
            // failure of the running test.
            throw std::runtime_error("no child " + std::string(path));
        }
        return at->object();
    }

    ComponentRegistry registry = doorRegistry();
    SceneDescription description;
    Engine engine{1, false};
    Scene& scene = engine.createEmptyScene("hall");
};

TEST_F(InstantiateTest, EachCopysReferencesPointIntoThatCopy) {
    SceneObject* first = instantiate(description, scene);
    SceneObject& holder = scene.createObject("Holder");
    SceneObject* second = instantiate(description, scene, &holder.transform());
    // Both pointers are dereferenced below, so the test stops here if either copy is missing.
    ASSERT_TRUE(first && second);
    ASSERT_NE(first, second);
    EXPECT_EQ(second->transform().parent(), &holder.transform());

    for (SceneObject* copy : {first, second}) {
        SCOPED_TRACE(copy == first ? "first copy" : "second copy");
        EXPECT_EQ(copy->name(), "Doorway");
        EXPECT_EQ(copy->templateName(), "Doorway");
        // Only the top object of a copy remembers the template; its children report an empty name.
        EXPECT_TRUE(child(*copy, "Frame").templateName().empty());

        Door* doorway = copy->getComponent<Door>();
        ASSERT_NE(doorway, nullptr);
        // The references are compared by address with objects found by walking down from this
        // copy, so one that pointed into the other copy would fail even though the names match.
        EXPECT_EQ(doorway->frame.get(), &child(*copy, "Frame"));
        EXPECT_EQ(doorway->knob.get(), child(*copy, "Handle").getComponent<Knob>());
        ASSERT_EQ(doorway->panels.size(), 2u);
        EXPECT_EQ(doorway->panels[0].get(), &child(*copy, "Frame/Left"));
        EXPECT_EQ(doorway->panels[1].get(), &child(*copy, "Frame/Right"));
    }
    EXPECT_NE(first->getComponent<Door>()->knob.get(), second->getComponent<Door>()->knob.get());
    // The six are Doorway, Frame, Left, Right, Handle and Stored; the inactive one counts as well.
    EXPECT_EQ(scene.objects().size(), 13u);  // two copies of six objects, and the holder
    // The streamed message is evaluated only when the check fails, so `front()` is never called on
    // an empty list.
    EXPECT_TRUE(engine.log().lines().empty()) << engine.log().lines().front().text;
}

TEST_F(InstantiateTest, FieldsPoseAndFlagsComeFromTheFile) {
    SceneObject* copy = instantiate(description, scene);
    ASSERT_NE(copy, nullptr);
    const Door& doorway = *copy->getComponent<Door>();
    EXPECT_TRUE(doorway.open);
    EXPECT_EQ(doorway.hinges, 3);
    EXPECT_FLOAT_EQ(doorway.width, 0.75f);
    EXPECT_EQ(doorway.label, "oak");
    EXPECT_EQ(doorway.axis, Vec3(0, 1, 0));
    EXPECT_EQ(doorway.spare.name, "Spare Door");
    EXPECT_EQ(doorway.creak.name, "hinge");
    EXPECT_FLOAT_EQ(child(*copy, "Handle").getComponent<Knob>()->turn, 45.0f);
    // "enabled" sits beside the registered fields in the file and sets the component's own switch;
    // the door, which leaves it out, stays enabled.
    EXPECT_FALSE(child(*copy, "Handle").getComponent<Knob>()->enabled());
    EXPECT_TRUE(doorway.enabled());

    const Transform& pose = copy->transform();
    EXPECT_EQ(pose.localPosition(), Vec3(1, 2, 3));
    // The angles are compared with a tolerance, unlike the position and scale, which must match
    // exactly.
    EXPECT_TRUE(approxEqual(pose.localEulerAngles(), Vec3(0, 90, 0))) << pose.localEulerAngles().y;
    EXPECT_EQ(pose.localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(copy->tag(), "door");
    EXPECT_EQ(copy->layer(), 3);
    // A child's position is relative to its parent.
    EXPECT_EQ(child(*copy, "Handle").transform().localPosition(), Vec3(0.5f, 1, 0));
    // The file gives the handle no tag, and it does not take over "door" from its parent.
    EXPECT_EQ(child(*copy, "Handle").tag(), "Untagged");
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_FALSE(child(*copy, "Stored").activeSelf());
}

TEST_F(InstantiateTest, EveryFieldIsSetBeforeTheFirstAwakeAndInactiveObjectsSleep) {
    SceneObject* copy = instantiate(description, scene);
    ASSERT_NE(copy, nullptr);
    const Door& doorway = *copy->getComponent<Door>();
    EXPECT_EQ(doorway.awakeCount, 1);
    // 45 is the handle's value from the file. Had the door woken before the later knob was filled
    // in, this would be 0, and with the reference still unset it would be -1.
    EXPECT_FLOAT_EQ(doorway.knobTurnAtAwake, 45.0f);
    EXPECT_EQ(doorway.frameAtAwake, &child(*copy, "Frame"));
    // This knob is disabled in the file yet still wakes: a component's switch does not hold back
    // awake, while an inactive object does.
    EXPECT_EQ(child(*copy, "Handle").getComponent<Knob>()->awakeCount, 1);

    Knob& stored = *child(*copy, "Stored").getComponent<Knob>();
    // An inactive object gets its field values all the same; just its awake is held back, and the
    // frame run below does not change that.
    EXPECT_EQ(stored.awakeCount, 0);
    EXPECT_FLOAT_EQ(stored.turn, 10.0f);
    engine.frame(1 / 60.0f);
    EXPECT_EQ(stored.awakeCount, 0);
}

// Values at the edges of what each kind accepts: each passes the file check and then arrives whole in
// the component, with nothing logged, because the check's decoded value is what instantiation applies.
TEST(InstantiateValues, EveryValueThatPassesTheCheckArrivesAsItWasRead) {
    // `fields` is pasted into the Door component of a small template, and `holds` judges the
    // component that comes out.
    struct Case {
        const char* fields;
        std::function<bool(const Door&)> holds;
    };
    // The whole numbers are the two ends of a 32-bit int. The lower one is written as -2147483647
    // - 1 because C++ reads -2147483648 as a minus applied to a number too large for int.
    // 4294967295 is 2^32 - 1, a mask with all 32 bits set.
    const std::vector<Case> cases = {
        {R"("hinges": 2147483647, "open": false)",
         [](const Door& d) { return d.hinges == 2147483647 && !d.open; }},
        {R"("hinges": -2147483648)", [](const Door& d) { return d.hinges == -2147483647 - 1; }},
        {R"("width": 2)", [](const Door& d) { return d.width == 2.0f; }},
        {R"("width": 1000000)", [](const Door& d) { return d.width == 1.0e6f; }},
        {R"("width": -1e6)", [](const Door& d) { return d.width == -1.0e6f; }},
        {R"("label": "é \u00fc \n")", [](const Door& d) { return d.label == "\u00e9 \u00fc \n"; }},
        {R"("axis": [-1, 0.5, 1e-7])", [](const Door& d) { return d.axis == Vec3(-1.0f, 0.5f, 1e-7f); }},
        {R"("frame": null, "knob": null, "panels": [])",
         [](const Door& d) { return !d.frame && !d.knob && d.panels.empty(); }},
        {R"("sees": 4294967295)", [](const Door& d) { return d.sees == LayerMask::everything(); }},
        {R"("sees": ["Hall", 0])", [](const Door& d) { return d.sees == LayerMask::of(0).with(9); }},
        {R"("spare": null, "creak": "hinge")",
         [](const Door& d) { return d.spare.empty() && d.creak.name == "hinge"; }},
    };
    const ComponentRegistry registry = doorRegistry();
    LayerTable layers;
    // Lets a file say "Hall" for layer 9, so ["Hall", 0] has to give a mask of layers 0 and 9.
    layers.setName(9, "Hall");
    // Every template and sound name is accepted here, so no case depends on which names exist.
    SceneFileReader reader{registry, [](std::string_view) { return true; },
                           [](std::string_view) { return true; }};
    reader.layers = layers;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.fields);
        std::vector<LoadError> errors;
        const std::string file =
            std::string(R"({"object": {"name": "Door", "components": [{"type": "Door", )") + test.fields +
            "}]}}";
        auto parsed = reader.parse(file, "templates/Door.json", "Door", SceneFileKind::Template, errors);
        ASSERT_TRUE(parsed) << describe(errors);
        // A new engine for each case keeps the log check below to the lines of this case alone.
        Engine engine{1, false};
        Scene& scene = engine.createEmptyScene("hall");
        SceneObject* copy = instantiate(*parsed, scene);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(test.holds(*copy->getComponent<Door>()));
        EXPECT_TRUE(engine.log().lines().empty()) << engine.log().lines().front().text;
    }
}

}  // namespace
}  // namespace scurry

namespace scurry {
namespace {

// A template naming objects of the scene it joins: found by their paths when the copy is made, and
// reported, reading as unset, when the scene has no such object or component.
TEST(InstantiateSceneReferences, PointAtTheScenesObjectsWhenTheCopyIsMade) {
    // The reader is given no name checks, and this template names neither a template nor a sound.
    // Parsing succeeds although "Hall/Nowhere" does not exist: scene paths are looked up by
    // `instantiate`, which is why the hall has to be built before the copy is made.
    ComponentRegistry registry = testing_doors::doorRegistry();
    SceneFileReader reader{registry, {}, {}};
    std::vector<LoadError> errors;
    auto parsed = reader.parse(R"({"object": {"name": "Door", "components": [
        {"type": "Door", "frame": {"scene": "Hall/Frame"}, "knob": {"scene": "Hall/Handle", "component": "Knob"},
         "panels": [{"scene": "Hall/Nowhere"}, {"scene": "Hall/Frame"}]}]}})",
                               "templates/Door.json", "Door", SceneFileKind::Template, errors);
    ASSERT_TRUE(parsed) << describe(errors);

    Engine engine{1, false};
    Scene& scene = engine.createEmptyScene("hall");
    SceneObject& hall = scene.createObject("Hall");
    SceneObject& frame = scene.createObject("Frame", &hall.transform());
    Knob& knob = scene.createObject("Handle", &hall.transform()).addComponent<Knob>();
    const Door& door = *instantiate(*parsed, scene)->getComponent<Door>();
    EXPECT_EQ(door.frame.get(), &frame);
    EXPECT_EQ(door.knob.get(), &knob);
    // A path that leads nowhere keeps its place in the list as an unset reference, so the entries
    // after it do not move up.
    ASSERT_EQ(door.panels.size(), 2u);
    EXPECT_EQ(door.panels[0].get(), nullptr);
    EXPECT_EQ(door.panels[1].get(), &frame);
    // The two references to the frame and the one to the knob resolve quietly; only the missing
    // panel is logged.
    ASSERT_EQ(engine.log().lines().size(), 1u);
    EXPECT_EQ(
        engine.log().lines()[0].text,
        "templates/Door.json: no object \"Hall/Nowhere\" in the scene for a {\"scene\": path} reference; it "
        "reads as unset");

    // A component of the wrong type is not taken.
    scene.find("Handle")->setName("Old Handle");
    // With the old handle renamed, "Hall/Handle" now leads to this new object, which has no Knob.
    scene.createObject("Handle", &hall.transform());
    EXPECT_EQ(instantiate(*parsed, scene)->getComponent<Door>()->knob.get(), nullptr);
    // Counted by its text, because the log already holds the line about the missing panel.
    EXPECT_EQ(engine.log().count("templates/Door.json: no fitting Knob on \"Hall/Handle\" in the scene for a "
                                 "{\"scene\": path} reference; it reads as unset"),
              1);
}

}  // namespace
}  // namespace scurry
