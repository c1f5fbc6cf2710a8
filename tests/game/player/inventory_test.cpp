// The health row: each call lights one more of the first three icons, up to three.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/player/inventory.h"

namespace scurry::game {
namespace {

// Each test builds a fresh row of hidden icons, hands it to an Inventory, calls healthUp and reads
// the icons back in child order as a string such as "xx..". Most also check the playerHealth
// counter or the log, so the picture and the state behind it are held together.
struct Row {
    explicit Row(int icons = 4) {
        for (int i = 0; i < icons; ++i) {
            scene.createObject("Icon " + std::to_string(i), &row.transform()).setActive(false);
        }
        inventory.health = &row;
    }
    /// Which icons are shown, as "x" and ".".
    std::string shown() const {
        std::string marks;
        for (const Transform* icon : row.transform().children()) {
            marks += icon->object().activeSelf() ? 'x' : '.';
        }
        return marks;
    }

    // Declaration order matters: each initializer uses a member above it, and the constructor body
    // needs them all.
    Engine engine{1, false};
    Scene& scene = engine.createEmptyScene("Row");
    SceneObject& row = scene.createObject("Health Row");
    Inventory& inventory = scene.createObject("Hamster").addComponent<Inventory>();
};

TEST(InventoryTest, EachCallLightsOneMoreOfTheFirstThreeIcons) {
    Row row;
    const std::vector<std::string> after = {"x...", "xx..", "xxx.", "xxx."};
    for (std::size_t call = 0; call < after.size(); ++call) {
        row.inventory.healthUp();
        EXPECT_EQ(row.shown(), after[call]) << "call " << call + 1 << ": a fourth child is never touched";
        // The fourth call expects min(4, 3) = 3, so the counter stops with the icons.
        EXPECT_EQ(row.inventory.playerHealth, std::min<int>(static_cast<int>(call) + 1, 3));
    }
}

TEST(InventoryTest, ARowStartingFullKeepsTheLookTheSceneGaveIt) {
    Row row;
    row.inventory.playerHealth = 3;
    // Lighting only the second icon makes a pattern healthUp would not build from empty, so any
    // relighting would show.
    row.row.transform().child(1)->object().setActive(true);
    row.inventory.healthUp();
    EXPECT_EQ(row.shown(), ".x..");
    EXPECT_EQ(row.inventory.playerHealth, 3);
}

TEST(InventoryTest, ARowOfFewerThanThreeIconsIsLeftAloneWithAWarning) {
    // With two icons even the first stays dark, so nothing is lit partway.
    Row row(2);
    row.inventory.healthUp();
    EXPECT_EQ(row.shown(), "..");
    EXPECT_EQ(row.engine.log().lines().back().level, LogLevel::Warning);
}

}  // namespace
}  // namespace scurry::game
