// The resource store over a real assets folder: finding, caching and refusing templates and scenes.

#include "engine/assets/resource_store.h"
#include "engine/assets/template_instance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/assets/door_fixture.h"
#include "tests/support/log_lines.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

using scurry::test_support::TempFolder;
using testing_doors::Door;
using testing_doors::doorRegistry;

// Runs a ResourceStore against real files in a temporary folder: JSON templates and scenes are
// looked up by bare name, then handed back or refused. The fixture joins a component registry, an
// engine and the store, and gives the store the engine's log, so tests can compare two records of
// a refusal: the store's failures list and the log's error lines. Scenes are asked for through
// prepare, or through the engine's loadScene once the store is set as its loader. The last test
// builds its own folder, registry and engines, because its templates hold TemplateInstance rather
// than Door.
constexpr const char* kSpare = R"({"object": {"name": "Spare", "components": [{"type": "Door"}]}})";
// Names a template that is in the folder, so it only loads if the store answers for its own files.
constexpr const char* kDoorway =
    R"({"object": {"name": "Doorway", "components": [{"type": "Door", "spare": "Spare Door"}]}})";
// The fixture writes no template called Nowhere, so the fault is a dangling reference inside
// well-formed JSON.
constexpr const char* kBroken =
    R"({"object": {"name": "Broken", "components": [{"type": "Door", "spare": "Nowhere"}]}})";
// Loads because the fixture also writes assets/sounds/hinge.wav.
constexpr const char* kCreaky =
    R"({"object": {"name": "Creaky", "components": [{"type": "Door", "creak": "hinge"}]}})";
// Differs from Creaky in its name and in a sound that has no file, so a refusal can be put down to
// the sound.
constexpr const char* kSqueaky =
    R"({"object": {"name": "Squeaky", "components": [{"type": "Door", "creak": "squeak"}]}})";
constexpr const char* kHall = R"({"objects": [{"name": "Room", "children": [
    {"name": "Frame"}, {"name": "Door", "components": [{"type": "Door", "frame": "Room/Frame"}]}]}]})";
// The width is a string where the field holds a number, which gives a fault with a full object
// path, Room/Door.
constexpr const char* kBadHall = R"({"objects": [{"name": "Room", "children": [
    {"name": "Door", "components": [{"type": "Door", "width": "wide"}]}]}]})";

// googletest builds a new fixture for each test, so the store's failures and the engine's log
// start afresh and the counts in a test are its own.
class ResourceStoreTest : public testing::Test {
protected:
    // The members are built before this body runs, so the store exists before its files do. The
    // tests therefore rely on the store looking in the folder when it is asked, not when it is
    // constructed.
    ResourceStoreTest() {
        folder.write("assets/templates/Spare Door.json", kSpare);
        folder.write("assets/templates/Doorway.json", kDoorway);
        folder.write("assets/templates/Broken.json", kBroken);
        folder.write("assets/scenes/Hall.json", kHall);
        folder.write("assets/scenes/BadHall.json", kBadHall);
        folder.write("assets/templates/Creaky.json", kCreaky);
        folder.write("assets/templates/Squeaky.json", kSqueaky);
        // Four bytes are enough here: the store is asked whether the sound exists, and nothing in
        // these tests plays it.
        folder.write("assets/sounds/hinge.wav", "RIFF");
    }

    int errorLines() { return test_support::countLines(engine.log(), LogLevel::Error); }

    // The order of these members matters. The store is constructed from the folder's path, the
    // registry and the engine's log, so it has to be declared after all three; C++ then also
    // destroys it before them.
    TempFolder folder;
    ComponentRegistry registry = doorRegistry();
    Engine engine{1, false};
    ResourceStore store{folder.path() / "assets", registry, engine.log()};
};

TEST_F(ResourceStoreTest, LoadsATemplateByNameOnceAndInstantiatesIt) {
    auto doorway = store.loadTemplate("Doorway");
    // The check for an empty list keeps the failure message itself from calling front() on an
    // empty vector.
    ASSERT_NE(doorway, nullptr) << (store.failures().empty() ? "" : store.failures().front());
    EXPECT_EQ(doorway->name, "Doorway");
    EXPECT_EQ(doorway->kind, SceneFileKind::Template);
    // The second load compares equal to the first, so the template comes from the cache and is not
    // parsed into a new one.
    EXPECT_EQ(store.loadTemplate("Doorway"), doorway);

    Scene& scene = engine.createEmptyScene("hall");
    SceneObject* copy = store.instantiateTemplate("Doorway", scene);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->templateName(), "Doorway");
    EXPECT_EQ(copy->getComponent<Door>()->spare.name, "Spare Door");
    EXPECT_TRUE(store.failures().empty());
    EXPECT_EQ(errorLines(), 0);
}

// A name with no file is an ordinary answer, not a fault: the caller gets null, the scene gains no
// object, and neither the failures list nor the log grows. A file that exists but cannot be used
// is treated differently, as the Broken test shows.
TEST_F(ResourceStoreTest, AMissingTemplateIsAbsentWithoutAFailure) {
    Scene& scene = engine.createEmptyScene("hall");
    EXPECT_FALSE(store.hasTemplate("Window"));
    EXPECT_EQ(store.loadTemplate("Window"), nullptr);
    EXPECT_EQ(store.instantiateTemplate("Window", scene), nullptr);
    EXPECT_TRUE(scene.objects().empty());
    EXPECT_TRUE(store.failures().empty());
    EXPECT_EQ(errorLines(), 0);
}

TEST_F(ResourceStoreTest, AMalformedTemplateIsReportedOnceAndReadsAsAbsent) {
    Scene& scene = engine.createEmptyScene("hall");
    EXPECT_EQ(store.loadTemplate("Broken"), nullptr);
    ASSERT_EQ(store.failures().size(), 1u);
    const std::string& failure = store.failures().front();
    // The message has to carry the file, the component's field and the missing name in quotes,
    // which is what someone needs to find the bad reference.
    EXPECT_NE(failure.find("Broken.json"), std::string::npos) << failure;
    EXPECT_NE(failure.find("Door.spare"), std::string::npos) << failure;
    EXPECT_NE(failure.find("\"Nowhere\""), std::string::npos) << failure;
    EXPECT_EQ(errorLines(), 1);

    // The refusal is remembered. Asking again, directly or by instantiating, still gives null, but
    // both counts stay at 1; otherwise code that keeps asking for a broken template would fill the
    // log.
    EXPECT_EQ(store.loadTemplate("Broken"), nullptr);
    EXPECT_EQ(store.instantiateTemplate("Broken", scene), nullptr);
    EXPECT_TRUE(scene.objects().empty());
    EXPECT_EQ(store.failures().size(), 1u);
    EXPECT_EQ(errorLines(), 1);
}

TEST_F(ResourceStoreTest, SoundsNamedInFilesMustBeInTheSoundsFolder) {
    EXPECT_TRUE(store.hasSound("hinge"));
    EXPECT_FALSE(store.hasSound("squeak"));
    EXPECT_NE(store.loadTemplate("Creaky"), nullptr);

    EXPECT_EQ(store.loadTemplate("Squeaky"), nullptr);
    ASSERT_EQ(store.failures().size(), 1u);
    // Matching one long piece fixes the order of the parts as well: file, object, component and
    // field, then the problem.
    EXPECT_NE(
        store.failures().front().find("Squeaky.json: Squeaky: Door.creak: no sound \"squeak\" in sounds/"),
        std::string::npos)
        << store.failures().front();
}

TEST_F(ResourceStoreTest, NamesThatCouldLeaveTheFolderAreNeverLookedUp) {
    // Each of these names would reach a readable, valid template file.
    folder.write("assets/x.json", kSpare);
    folder.write("assets/templates/a/b.json", kSpare);
    folder.write("assets/templates/.hidden.json", kSpare);
    folder.write("assets/templates/.json", kSpare);
    folder.write("assets/x.wav", "RIFF");
    folder.write("assets/sounds/a/b.wav", "RIFF");
    folder.write("assets/sounds/.hidden.wav", "RIFF");
    folder.write("assets/sounds/.wav", "RIFF");
    // The shape of the name decides, not where the path would end. For example,
    // ../templates/Doorway leads back to Doorway.json, which loads under its plain name, and is
    // still refused. The last entry holds one backslash, a path separator on Windows.
    for (const char* name : {"../x", "a/b", ".hidden", "", "../templates/Doorway", "a\\b"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(store.hasTemplate(name));
        EXPECT_EQ(store.loadTemplate(name), nullptr);
        EXPECT_FALSE(store.hasSound(name));
    }
    std::string error;
    // Hall.json exists and is valid, so this refusal too is about the name.
    EXPECT_FALSE(store.prepare("../scenes/Hall", error));
    // The six template names in the loop added nothing, as they read as absent, while a refused
    // scene is recorded.
    EXPECT_EQ(store.failures().size(), 1u);  // the scene only
    // Calling prepare directly records a failure and fills the error string without logging an
    // error. The error lines for refused scenes are counted where the engine's loadScene is used.
    EXPECT_EQ(errorLines(), 0);
}

TEST_F(ResourceStoreTest, PreparingAMalformedSceneGivesNoBuilderAndNamesTheFault) {
    std::string error;
    EXPECT_FALSE(store.prepare("BadHall", error));
    EXPECT_NE(error.find("BadHall.json: Room/Door: Door.width: expected a number"), std::string::npos)
        << error;
    // The same fault reaches the caller through the error string and stays in the store's list.
    ASSERT_EQ(store.failures().size(), 1u);
    EXPECT_NE(store.failures().front().find("Door.width"), std::string::npos);
}

TEST_F(ResourceStoreTest, ARefusedSceneLeavesTheRunningSceneInPlace) {
    // A folder with a scene file's name: the path exists but cannot be read as a file, so it needs
    // a different reason from a missing one.
    std::filesystem::create_directories(folder.path() / "assets/scenes/Cellar.json");
    engine.setSceneLoader(&store);
    ASSERT_TRUE(engine.loadScene("Hall")) << engine.lastLoadError();
    // These raw pointers are compared again after each refusal. An equal address shows that the
    // running scene was kept, not torn down and rebuilt.
    Scene* hall = engine.scene();
    Door* door = hall->findObjectOfType<Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->awakeCount, 1);
    // The door's reference was already resolved when it awoke. The scene file names the frame by
    // its path, Room/Frame, while find is given the bare name.
    EXPECT_EQ(door->frameAtAwake, hall->find("Frame"));

    struct Refused {
        const char* name;
        const char* why;
    };
    // Four different reasons: bad content, no file, a folder in the file's place, and a name that
    // is not allowed.
    for (const Refused& refused :
         {Refused{"BadHall", "BadHall.json: Room/Door: Door.width"},
          Refused{"Attic", "Attic.json: cannot be read: no such file"},
          Refused{"Cellar", "Cellar.json: cannot be read: it is a folder, not a file"},
          Refused{"../scenes/Hall", "is not a scene name"}}) {
        SCOPED_TRACE(refused.name);
        EXPECT_FALSE(engine.loadScene(refused.name));
        EXPECT_NE(engine.lastLoadError().find(refused.why), std::string::npos) << engine.lastLoadError();
        EXPECT_EQ(engine.scene(), hall);
        EXPECT_EQ(hall->findObjectOfType<Door>(), door);
        // The reference still resolves, so the objects inside the kept scene are alive too.
        EXPECT_NE(door->frame.get(), nullptr);
    }
    // One error line for each of the four refused loads, and none from loading Hall.
    EXPECT_EQ(errorLines(), 4);
    engine.frame(1 / 60.0f);
    EXPECT_TRUE(door->hasStarted());
}

// Templates that include each other: each loop is refused once, naming the templates around it, and
// the level goes on with everything outside the loop.
TEST(TemplateLoops, ALoopOfTemplatesIsRefusedNamingItsTemplatesAndEnds) {
    // Builds a template whose one child, Inside, places the template called inner. With the same
    // name twice, as for Rug, the template includes itself directly.
    const auto includes = [](const std::string& name, const std::string& inner) {
        return R"({"object": {"name": ")" + name + R"(", "children": [{"name": "Inside", "components": [
            {"type": "TemplateInstance", "template": ")" +
               inner + R"("}]}]}})";
    };
    // The failure is compared as a whole string, so the chain of names must match from the placed
    // template to the refused one.
    struct Case {
        const char* placed;
        const char* failure;
    };
    // In a loop the chain ends at the first name met again: Sofa places Cushion, which places
    // Sofa. The dolls never repeat, so depth stops them: Doll 0 to Doll 7 make eight, and Doll 8
    // is the ninth.
    const Case cases[] = {
        {"Rug", "template \"Rug\" refused: it includes itself: Rug → Rug"},
        {"Sofa", "template \"Sofa\" refused: it includes itself: Sofa → Cushion → Sofa"},
        {"Level1", "template \"Level1\" refused: it includes itself: Level1 → Level1"},
        {"Doll 0",
         "template \"Doll 8\" refused: templates nest more than 8 deep: Doll 0 → Doll 1 → Doll 2 → "
         "Doll 3 → Doll 4 → Doll 5 → Doll 6 → Doll 7 → Doll 8"},
    };
    TempFolder folder;
    folder.write("assets/templates/Rug.json", includes("Rug", "Rug"));
    folder.write("assets/templates/Sofa.json", includes("Sofa", "Cushion"));
    folder.write("assets/templates/Cushion.json", includes("Cushion", "Sofa"));
    folder.write("assets/templates/Level1.json", includes("Level1", "Level1"));
    // Nine different templates, each inside the one before: no loop, but deeper than any room.
    for (int i = 0; i < 9; ++i) {
        folder.write("assets/templates/Doll " + std::to_string(i) + ".json",
                     includes("Doll " + std::to_string(i), "Doll " + std::to_string(i + 1)));
    }
    // Doll 8 includes this one. Since the file exists, the refusal at Doll 8 comes from the depth
    // and not from a missing template.
    folder.write("assets/templates/Doll 9.json", R"({"object": {"name": "Doll 9"}})");

    ComponentRegistry registry;
    TemplateInstance::registerType(registry);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.placed);
        // A new engine and store for each case, so that the failures and error lines counted below
        // belong to that case alone.
        Engine engine{1, false};
        ResourceStore store{folder.path() / "assets", registry, engine.log()};
        engine.services().provide(store);
        Scene& scene = engine.createEmptyScene("Hall");
        // Placed twice: the loop is still reported once.
        ASSERT_NE(store.instantiateTemplate(test.placed, scene), nullptr);
        // Placing still succeeds: the refusal falls on the inner include, and the outer object is
        // kept.
        ASSERT_NE(store.instantiateTemplate(test.placed, scene), nullptr);
        EXPECT_EQ(store.failures(), std::vector<std::string>{test.failure});
        EXPECT_EQ(test_support::countLines(engine.log(), LogLevel::Error), 1);
        // The bound covers both placings together. A loop that was not cut off would go on adding
        // objects.
        EXPECT_LE(scene.objects().size(), 40u);
    }
}

}  // namespace
}  // namespace scurry
