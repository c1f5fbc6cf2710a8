#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_session.h"

namespace scurry {

/// What a run's session needs from the command line: the assets folder (`defaultAssets` unless
/// --assets), the data folder and the seed. Nothing, with `error` saying why, without a data folder.
/// A --level run keeps its settings and records in a scratch folder of its own, level-runs/ in the
/// data folder, its settings starting afresh each run, so that a player's saved progress is untouched.
std::optional<SessionOptions> sessionOptionsFor(const CommandLine& command,
                                                const std::filesystem::path& defaultAssets,
                                                std::string& error);

/// Why --level's name cannot be played (a one-line message listing the levels and yards), or nothing
/// when it names a template or no --level was given.
std::optional<std::string> levelRefusal(const CommandLine& command,
                                        const std::filesystem::path& defaultAssets);

/// The templates in `assets` that are levels ("Level1", "Level2", ... by number) or yards (names
/// ending in " Yard", in alphabetical order).
std::vector<std::string> levelsAndYards(const std::filesystem::path& assets);

}  // namespace scurry
