// docs/level-format.md describes every component field as the game registers it.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

#include "engine/assets/component_docs.h"
#include "session/game_session.h"

namespace scurry {
namespace {

std::string readPage() {
    const std::string path = std::string(SCURRY_SOURCE_DIR) + "/docs/level-format.md";
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream page;
    page << in.rdbuf();
    return page.str();
}

/// The units the page's table of units explains: the first cell of each row under "| unit | for |".
std::set<std::string> unitsThePageExplains(const std::string& page) {
    std::set<std::string> units;
    std::size_t at = page.find("\n| unit | for |\n|---|---|\n");
    if (at == std::string::npos) {
        return units;
    }
    at = page.find("|---|---|\n", at) + 10;
    while (page.compare(at, 3, "| `") == 0) {
        const std::size_t end = page.find("` |", at + 3);
        const std::size_t next = page.find('\n', at);
        if (end == std::string::npos || next == std::string::npos || end > next) {
            break;
        }
        units.insert(page.substr(at + 3, end - at - 3));
        at = next + 1;
    }
    return units;
}

TEST(LevelFormatPage, ItsComponentTablesAreTheOnesTheGameRegisters) {
    const std::string page = readPage();
    ASSERT_FALSE(page.empty());
    std::vector<std::string> problems;
    const std::string refreshed = refreshComponentTables(page, GameSession::makeRegistry(), problems);
    for (const std::string& problem : problems) {
        ADD_FAILURE() << problem;
    }
    EXPECT_TRUE(refreshed == page)
        << "docs/level-format.md is stale: run `scurry --describe-components docs/level-format.md`";
}

TEST(LevelFormatPage, EveryFieldOfNumbersHasAUnitThePageExplainsAndNoOtherFieldHasOne) {
    // Every kind a field may have, by whether its value is made of numbers; a new kind must be put in one.
    const std::set<std::string_view> numbers{"number",
                                             "whole number",
                                             "range",
                                             "[x, y]",
                                             "[x, y, z]",
                                             "[r, g, b, a]",
                                             "[r, g, b] or [r, g, b, a]"};
    const std::set<std::string_view> others{
        "true/false", "text",       "object",    "component",     "template",
        "sound",      "layer mask", "operation", "list of names", "parameters by name"};
    const std::set<std::string> explained = unitsThePageExplains(readPage());
    ASSERT_GE(explained.size(), 10u) << "docs/level-format.md has no table \"| unit | for |\"";

    const ComponentRegistry registry = GameSession::makeRegistry();
    for (const ComponentType* type : registry.types()) {
        for (const FieldBinding& field : type->fields()) {
            const std::string where = type->name() + "." + field.name + " (" + field.kind + ")";
            std::string_view kind = field.kind;
            if (kind.starts_with("list of ") && kind != "list of names") {
                kind.remove_prefix(8);
            }
            // A name out of a fixed set: `Cube`, `Sphere`, ...
            const bool named = kind.starts_with("`");
            ASSERT_TRUE(named || numbers.contains(kind) || others.contains(kind))
                << where << ": a kind of field this test does not know: does it hold numbers?";
            if (numbers.contains(kind)) {
                EXPECT_FALSE(field.unit.empty()) << where << " holds numbers and gives no unit";
                EXPECT_TRUE(field.unit.empty() || explained.contains(field.unit))
                    << where << ": the page's table of units does not explain \"" << field.unit << "\"";
            } else {
                EXPECT_TRUE(field.unit.empty())
                    << where << " holds no numbers, yet has the unit " << field.unit;
            }
            // The mark says so in the table; the meaning says only what the field is for.
            EXPECT_EQ(field.meaning.find("not read"), std::string::npos) << where << ": use .unread()";
        }
    }
}

}  // namespace
}  // namespace scurry
