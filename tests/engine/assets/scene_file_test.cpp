// Reading scene and template files: what is refused, and how the message points at the fault.

#include "engine/assets/scene_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/assets/door_fixture.h"
#include "tests/support/nested_json.h"

namespace scurry {
namespace {

using testing_doors::doorRegistry;

// Feeds JSON text to a SceneFileReader and checks either the description it builds or the
// LoadErrors it leaves. A LoadError keeps file, object path, field and problem apart, and describe
// joins them into text with one line per error. The room and door helpers make a sound scene into
// which a test puts its fault. The fixture's parse empties and refills one shared errors list, so
// what a test reads there belongs to the latest call. No scene is read from disk: the path below
// is just the label that messages must repeat.
const std::string kFile = "assets/scenes/Hall.json";

/// A room with a frame, a handle with a knob, any `extra` children, then `door`.
std::string room(const std::string& door, const std::string& extra = "") {
    // Frame and Handle are children 0 and 1, so without extra the door is child 2. The text of
    // extra goes in directly before the door and has to end with its own comma.
    return R"({"objects": [{"name": "Room", "children": [
        {"name": "Frame"},
        {"name": "Handle", "components": [{"type": "Knob"}]},
        )" +
           extra + door + "]}]}";
}

/// The room's door object, with a Door component setting `fields`.
std::string door(const std::string& fields) {
    // The fields follow a comma, so they must be at least one JSON member with no comma at the
    // end, or the whole text stops being valid JSON.
    return R"({"name": "Door", "components": [{"type": "Door", )" + fields + "}]}";
}

class SceneFileTest : public testing::Test {
protected:
    // Returns an empty optional when the text is refused, with the reasons in errors. The name
    // Hall is passed for templates as well as scenes.
    std::optional<SceneDescription> parse(const std::string& text,
                                          SceneFileKind kind = SceneFileKind::Scene) {
        // Tests parse several texts in a row and count the errors after each; without this, the
        // second case in a table would still see the error of the first.
        errors.clear();
        return reader.parse(text, kFile, "Hall", kind, errors);
    }

    // Declared before the reader, which is constructed from it.
    ComponentRegistry registry = doorRegistry();
    // The two functions stand in for the assets folder: the first answers whether a template
    // exists, the second whether a sound does. One name is known to each, so any other reference
    // to a template or a sound is a fault.
    SceneFileReader reader{registry, [](std::string_view name) { return name == "Spare Door"; },
                           [](std::string_view name) { return name == "creak"; }};
    std::vector<LoadError> errors;
};

TEST_F(SceneFileTest, AWellFormedRoomIsAcceptedWithPathsAndParents) {
    // Two lamps share a path, which is fine as long as nothing refers to it.
    auto description = parse(room(door(R"("open": true, "hinges": 2, "width": 0.8, "label": "oak",
                                          "axis": [0, 1, 0], "frame": "Room/Frame",
                                          "knob": {"object": "Room/Handle"}, "panels": ["Room/Frame", null],
                                          "spare": "Spare Door", "creak": "creak")"),
                                  R"({"name": "Lamp"}, {"name": "Lamp"},)"));
    ASSERT_TRUE(description) << describe(errors);
    EXPECT_EQ(description->name, "Hall");
    EXPECT_EQ(description->file, kFile);
    std::vector<std::string> paths;
    for (const ObjectDescription& object : description->objects) {
        paths.push_back(object.path);
        // A negative parent marks a root. The object's own path has just been added, so
        // paths.size() - 1 is its own index, and the check says that a parent comes earlier in the
        // list than its children. Code walking the list from the front can rely on that.
        if (object.parent >= 0) {
            EXPECT_LT(object.parent, static_cast<int>(paths.size()) - 1) << object.path;
        }
    }
    // Children keep the order of the file, and the two lamps remain separate entries although
    // their paths are equal.
    EXPECT_EQ(paths, (std::vector<std::string>{"Room", "Room/Frame", "Room/Handle", "Room/Lamp", "Room/Lamp",
                                               "Room/Door"}));
    // Roots and children are indexes into objects: Room is 0, and its five children are 1 to 5.
    EXPECT_EQ(description->roots, std::vector<int>{0});
    EXPECT_EQ(description->objects[0].children, (std::vector<int>{1, 2, 3, 4, 5}));
}

// One text with a single fault and the parts of the error it must give. The object path and field
// are left empty when the fault belongs to the file as a whole, such as a JSON syntax error.
struct BadFile {
    const char* label;
    std::string text;
    std::string objectPath;
    std::string field;
    /// Words of the problem that say what is wrong.
    std::string says;
    SceneFileKind kind = SceneFileKind::Scene;
};

TEST_F(SceneFileTest, EachFaultIsRefusedWithOneMessageNamingFileObjectAndField) {
    const std::vector<BadFile> cases = {
        {"bad JSON", "{\"objects\": [\n    {\"name\": \"Room\"}\n    {\"name\": \"Door\"}\n]}", "", "",
         "line 3, column 5"},
        {"unknown component type", room(R"({"name": "Door", "components": [{"type": "Dor"}]})"), "Room/Door",
         "components[0].type", "\"Dor\""},
        {"unknown field", room(door(R"("widht": 0.8)")), "Room/Door", "Door.widht", "unknown field"},
        {"unknown object key", room(R"({"name": "Door", "positon": [0, 0, 0]})"), "Room/Door", "positon",
         "unknown field"},
        {"string for a float", room(door(R"("width": "wide")")), "Room/Door", "Door.width", "a number"},
        {"fraction for an int", room(door(R"("hinges": 1.5)")), "Room/Door", "Door.hinges", "whole number"},
        {"two numbers for a Vec3", room(door(R"("axis": [0, 1])")), "Room/Door", "Door.axis", "3 numbers"},
        {"number for a bool", room(door(R"("open": 1)")), "Room/Door", "Door.open", "true or false"},
        {"object list item of the wrong kind", room(door(R"("panels": ["Room/Frame", 3])")), "Room/Door",
         "Door.panels", "item 1"},
        {"dangling object reference", room(door(R"("frame": "Room/Window")")), "Room/Door", "Door.frame",
         "\"Room/Window\""},
        {"dangling reference in a list", room(door(R"("panels": ["Room/Frame", "Room/Wall"])")), "Room/Door",
         "Door.panels", "\"Room/Wall\""},
        {"component the object lacks", room(door(R"("knob": {"object": "Room/Frame", "component": "Knob"})")),
         "Room/Door", "Door.knob", "no Knob on \"Room/Frame\""},
        {"no component of the field's type", room(door(R"("knob": {"object": "Room/Frame"})")), "Room/Door",
         "Door.knob", "\"Room/Frame\""},
        {"component of another type", room(door(R"("knob": {"object": "Room/Door", "component": "Door"})")),
         "Room/Door", "Door.knob", "not what this field holds"},
        {"ambiguous path", room(door(R"("frame": "Room/Frame")"), R"({"name": "Frame"},)"), "Room/Door",
         "Door.frame", "names 2 objects"},
        {"ambiguous path of a component",
         room(door(R"("knob": {"object": "Room/Handle"})"), R"({"name": "Handle"},)"), "Room/Door",
         "Door.knob", "names 2 objects"},
        {"template that does not exist", room(door(R"("spare": "Nowhere")")), "Room/Door", "Door.spare",
         "\"Nowhere\""},
        {"sound that does not exist", room(door(R"("creak": "squeak")")), "Room/Door", "Door.creak",
         "no sound \"squeak\" in sounds/"},
        {"sound that is not a name", room(door(R"("creak": 3)")), "Room/Door", "Door.creak",
         "expected a sound name"},
        {"missing name", room(R"({"tag": "door"})"), "Room/children[2]", "name", "missing"},
        {"template without its object", "{}", "", "object", "missing", SceneFileKind::Template},
        {"unknown top-level key", R"({"objects": [], "lights": []})", "", "lights", "unknown field"},
        {"layer name nobody gave", room(R"({"name": "Door", "layer": "Walls"})"), "Room/Door", "layer",
         "no layer is named \"Walls\""},
        {"layer number out of range", room(R"({"name": "Door", "layer": 32})"), "Room/Door", "layer",
         "from 0 to 31"},
        {"mask naming an unknown layer", room(door(R"("sees": ["Default", "Walls"])")), "Room/Door",
         "Door.sees", "item 1: no layer is named"},
        {"mask of too many bits", room(door(R"("sees": 4294967296)")), "Room/Door", "Door.sees",
         "4294967295"},
        {"renaming a built-in layer", R"({"layers": {"names": {"2": "Sight"}}, "objects": []})", "",
         "layers.names.2", "only layers 1 and 3 to 31"},
        {"layer named twice", R"({"layers": {"names": {"8": "Wall", "9": "Wall"}}, "objects": []})", "",
         "layers.names.9", "already taken"},
        {"ignored pair with an unknown layer",
         R"({"layers": {"names": {"8": "Wall"}, "ignoreCollisions": [["Wall", "Cat"]]}, "objects": []})", "",
         "layers.ignoreCollisions[0]", "no layer is named \"Cat\""},
        {"number past the largest a field takes", room(door(R"("width": 1e7)")), "Room/Door", "Door.width",
         "expected a number from -1000000 to 1000000, got the number 10000000.0"},
        {"position past the largest", room(R"({"name": "Door", "position": [0, 0, -2e6]})"), "Room/Door",
         "position", "item 2: expected a number from -1000000 to 1000000"},
        {"number too large for a double", room(R"({"name": "Door", "position": [0, 0, 1e999]})"), "", "",
         "number overflow parsing '1e999'"},
        {"objects nested deeper than a file may", room(test_support::nestedObjects("Box", 40)), "", "",
         "lists and objects nest more than 64 deep"},
        {"a key that is not UTF-8", room("{\"name\": \"Door\", \"\xff\": 1}"), "", "",
         "ill-formed UTF-8 byte"},
        {"enabled that is not a flag",
         room(R"({"name": "Door", "components": [{"type": "Knob", "enabled": 0}]})"), "Room/Door",
         "Knob.enabled", "true or false"},
    };
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.label);
        auto description = parse(bad.text, bad.kind);
        EXPECT_FALSE(description);
        // Exactly one, so a fault must not set off further errors about the same object. It is an
        // ASSERT because front() needs an entry to return.
        ASSERT_EQ(errors.size(), 1u) << describe(errors);
        const LoadError& error = errors.front();
        EXPECT_EQ(error.file, kFile);
        EXPECT_EQ(error.objectPath, bad.objectPath);
        EXPECT_EQ(error.field, bad.field);
        EXPECT_NE(error.problem.find(bad.says), std::string::npos) << error.problem;

        const std::string message = describe(errors);
        // This bears on the case with the byte 0xff in a key: a message that copied that byte
        // unchanged would not be valid UTF-8 and could not be written as JSON.
        EXPECT_NO_THROW(static_cast<void>(Json(message).dump())) << "a message must fit in a JSON report";
        // The separate parts were checked above; here the joined text must still contain each of
        // them. An empty part is found in any string, so cases without a path or field pass.
        for (const std::string& piece : {kFile, bad.objectPath, bad.field, bad.says}) {
            EXPECT_NE(message.find(piece), std::string::npos) << piece << " missing from: " << message;
        }
    }
}

TEST_F(SceneFileTest, LayersAreNamedByTheSceneAndUsedByNameInObjectsMasksAndTemplates) {
    // Layers can be given by name or number, in the ignored pairs and in masks alike. The pairs
    // here switch off layer 9 against itself and layer 8 against layer 0, Default.
    auto description = parse(R"({"layers": {"names": {"8": "Wall", "9": "Target"},
                                            "ignoreCollisions": [["Target", "Target"], [8, "Default"]]},
                                 "objects": [{"name": "Door", "layer": "Wall",
                                              "components": [{"type": "Door", "sees": ["Target", 2]}]}]})");
    ASSERT_TRUE(description) << describe(errors);
    const LayerTable& layers = description->layers;
    EXPECT_EQ(layers.name(8), "Wall");
    // The scene does not name layer 2, so this name is built in. That is also why a file may not
    // rename it.
    EXPECT_EQ(layers.find("Ignore Raycast"), 2);
    EXPECT_FALSE(layers.collides(9, 9));
    // The file wrote this pair as 8 and then Default; asking in the other order gives the same
    // answer.
    EXPECT_FALSE(layers.collides(0, 8));
    // Both layers appear in an ignored pair, but not with each other, so they still collide.
    EXPECT_TRUE(layers.collides(8, 9));
    EXPECT_EQ(description->objects[0].layer, 8);

    // A template knows the names its reader was given: those of the scene it is played in.
    reader.layers = layers;
    // The template has no layers section of its own. Target can become 9 here only through the
    // table just given to the reader.
    auto part = parse(R"({"object": {"name": "Panel", "layer": "Target"}})", SceneFileKind::Template);
    ASSERT_TRUE(part) << describe(errors);
    EXPECT_EQ(part->objects[0].layer, 9);
}

TEST_F(SceneFileTest, AFileWithTwoProblemsReportsBoth) {
    // The lamp comes before the door in the file. A fault in it does not stop the reader, which
    // goes on and finds the door's as well.
    auto description = parse(room(door(R"("width": "wide")"), R"({"name": "Lamp", "colour": 1},)"));
    EXPECT_FALSE(description);
    ASSERT_EQ(errors.size(), 2u) << describe(errors);
    const std::string message = describe(errors);
    // Two errors make two lines, with one newline between them and none at the end.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find(kFile + ": Room/Lamp: colour: unknown field"), std::string::npos) << message;
    EXPECT_NE(message.find(kFile + ": Room/Door: Door.width: expected a number"), std::string::npos)
        << message;

    // A template written like a scene: the stray key and the missing one.
    EXPECT_FALSE(parse(R"({"objects": [{"name": "Door"}]})", SceneFileKind::Template));
    // Two again, but these are new: parse cleared the errors of the room above.
    ASSERT_EQ(errors.size(), 2u) << describe(errors);
    // The stray key is reported ahead of the missing one, and the checks below depend on that
    // order.
    EXPECT_EQ(errors[0].field, "objects");
    EXPECT_EQ(errors[1].field, "object");
    EXPECT_EQ(errors[1].problem, "missing");
}

}  // namespace
}  // namespace scurry
