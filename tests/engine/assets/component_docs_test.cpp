// The level-format page's component tables, written from the registry.

#include "engine/assets/component_docs.h"

#include <gtest/gtest.h>

#include "tests/engine/assets/door_fixture.h"

namespace scurry {
namespace {

using testing_doors::doorRegistry;

// A type's name stands in its first field's row and the rows below leave that cell blank, so
// `open` carries `Door` and `turn` carries `Knob`. The rows are looked for one by one, so this
// test doesn't fix their order.
TEST(ComponentDocs, EachFieldIsOneRowWithItsKindUnitMeaningAndTheTypesDefault) {
    const std::string table = componentTable(doorRegistry(), "Doors");
    for (const char* row : {
             "| `Door` | `open` | true/false | | swung open (false) |\n",
             "| | `hinges` | whole number | count | how many (0) |\n",
             "| | `width` | number | m | across (0) |\n",
             "| | `axis` | [x, y, z] | | what it turns about ([0, 0, 0]) |\n",
             "| | `knob` | component | | its knob (none) |\n",
             "| | `panels` | list of object | | its panels (none) |\n",
             "| | `sees` | layer mask | | layers it sees (none) |\n",
             "| | `creak` | sound | | the sound it makes (none) |\n",
             "| `Knob` | `turn` | number | degrees | how far it is turned (0) |\n",
         }) {
        // The whole table goes into the failure message, so a row that differs by one space or
        // default can be compared by eye.
        EXPECT_NE(table.find(row), std::string::npos) << row << "in\n" << table;
    }
    // A group that no component is registered under still gives the two heading lines, not an
    // empty string.
    EXPECT_EQ(componentTable(doorRegistry(), "Windows"),
              "| type | field | kind | unit | meaning (default) |\n|---|---|---|---|---|\n");
}

TEST(ComponentDocs, AFieldTheGameDoesNotReadIsMarkedSoAndOnlyIt) {
    const std::string table = componentTable(doorRegistry(), "Doors");
    const std::string row = "| | `spare` | template | | *not read by the game*; a door to swap in (none) |\n";
    EXPECT_NE(table.find(row), std::string::npos) << table;
    // The first mark in the table must sit inside the `spare` row: the row's position plus the
    // mark's offset within that row. The next check searches from the end and must land on the
    // same mark, which rules out a second one.
    EXPECT_EQ(table.find(kUnreadMark), table.find(row) + row.find(kUnreadMark)) << table;
    EXPECT_EQ(table.rfind(kUnreadMark), table.find(kUnreadMark)) << "one field is unread:\n" << table;

    // Without a meaning of its own, the mark is the meaning.
    ComponentRegistry bare;
    // With an empty meaning the "; " that joins mark and meaning must go too, leaving the mark
    // directly before the default.
    bare.add<testing_doors::Knob>("Knob", "Doors").field("turn", &testing_doors::Knob::turn, "").unread();
    EXPECT_NE(
        componentTable(bare, "Doors").find("| `Knob` | `turn` | number | | *not read by the game* (0) |\n"),
        std::string::npos)
        << componentTable(bare, "Doors");
}

TEST(ComponentDocs, RefreshingAPageRewritesOnlyItsMarkedTablesAndNamesWhatDoesNotMatch) {
    const ComponentRegistry registry = doorRegistry();
    // The page is built from componentTable itself, so refreshing it must give back the same text,
    // byte for byte. The stale page below then has a known right answer.
    const std::string fresh = "Doors swing.\n<!-- component table: Doors -->\n" +
                              componentTable(registry, "Doors") +
                              "<!-- end of component table -->\nAnd then close.\n";
    std::vector<std::string> problems;
    EXPECT_EQ(refreshComponentTables(fresh, registry, problems), fresh);
    EXPECT_TRUE(problems.empty());

    // A stale row is written anew; the prose around it stays.
    std::string stale = fresh;
    // "swung open" is ten characters and occurs first in the `open` row, since the prose only says
    // "swing". The edit therefore falls between the marks.
    stale.replace(stale.find("swung open"), 10, "ajar");
    EXPECT_EQ(refreshComponentTables(stale, registry, problems), fresh);
    EXPECT_TRUE(problems.empty());

    // This page is wrong in two ways: it names an unknown group and it leaves out "Doors". The
    // order of the problems is checked as well, the bad mark before the missing table.
    const std::string misplaced = "<!-- component table: Windows -->\n<!-- end of component table -->\n";
    refreshComponentTables(misplaced, registry, problems);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("\"Windows\", which no component is registered under"), std::string::npos);
    EXPECT_NE(problems[1].find("no table for the components under \"Doors\""), std::string::npos);

    problems.clear();
    // Just the first problem is checked here, so others may follow it.
    refreshComponentTables("<!-- component table: Doors -->\n| old |\n", registry, problems);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find("without its end mark"), std::string::npos);
}

}  // namespace
}  // namespace scurry
