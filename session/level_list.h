#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace scurry {

/// What a template is, by its name: a level ("Level<n>", n from 1), a yard (a name ending in " Yard"),
/// or a part that levels and yards are made of ("Coin", "Mouse Model"), which is not played alone.
enum class TemplateKind { Level, Yard, Part };

TemplateKind templateKind(const std::string& name);

/// The templates in `assets` that are levels ("Level1", "Level2", ... by number) or yards (names
/// ending in " Yard", in alphabetical order).
std::vector<std::string> levelsAndYards(const std::filesystem::path& assets);

}  // namespace scurry
