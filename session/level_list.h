#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace scurry {

/// The templates in `assets` that are levels ("Level1", "Level2", ... by number) or yards (names
/// ending in " Yard", in alphabetical order).
std::vector<std::string> levelsAndYards(const std::filesystem::path& assets);

}  // namespace scurry
