// docs/level-format.md describes every component field as the game registers it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/assets/component_docs.h"
#include "session/game_session.h"

namespace scurry {
namespace {

TEST(LevelFormatPage, ItsComponentTablesAreTheOnesTheGameRegisters) {
    const std::string path = std::string(SCURRY_SOURCE_DIR) + "/docs/level-format.md";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::ostringstream page;
    page << in.rdbuf();

    std::vector<std::string> problems;
    const std::string refreshed = refreshComponentTables(page.str(), GameSession::makeRegistry(), problems);
    for (const std::string& problem : problems) {
        ADD_FAILURE() << problem;
    }
    EXPECT_TRUE(refreshed == page.str())
        << "docs/level-format.md is stale: run `scurry --describe-components docs/level-format.md`";
}

}  // namespace
}  // namespace scurry
