#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "session/game_session.h"
#include "session/level_list.h"
#include "tools/authoring/autoplay.h"

namespace scurry {

/// What a window or a headless run plays: the session, and who steers when the bot plays.
struct RunSetup {
    SessionOptions session;
    /// What the bot plays for (--autoplay); nothing when a player or a script steers.
    std::optional<AutoplayGoal> autoplay;
};

/// The set-up the window and headless runs share, before either opens or loads anything: a --level
/// name that is no level or yard template is refused (exit code 1), as is a missing data folder (3),
/// each with one line on stderr. Nothing then, with `exitCode` set.
std::optional<RunSetup> setUpRun(const CommandLine& command, const std::filesystem::path& defaultAssets,
                                 int& exitCode);

/// The folder holding scenes/ and templates/: --assets, or `defaultAssets` (the shipped assets).
std::filesystem::path assetsFor(const CommandLine& command, const std::filesystem::path& defaultAssets);

/// What a run's session needs from the command line: the assets folder (`defaultAssets` unless
/// --assets), the data folder and the seed. Nothing, with `error` saying why, without a data folder.
/// A --level run keeps its settings and records in a scratch folder of its own, level-runs/ in the
/// data folder, its settings starting afresh each run, so that a player's saved progress is untouched.
std::optional<SessionOptions> sessionOptionsFor(const CommandLine& command,
                                                const std::filesystem::path& defaultAssets,
                                                std::string& error);

/// Whether `name` is a template of `assets`: a name that stays in its folder, of a file there.
bool isTemplateFile(const std::filesystem::path& assets, const std::string& name);

/// What stands where the template `name` of `assets` would be, when it is no file: "templates/NAME.json
/// is a folder, not a file", or "... is not a regular file". Nothing when it is a file or not there.
std::optional<std::string> notATemplateFile(const std::filesystem::path& assets, const std::string& name);

/// Why --level's name cannot be played (a one-line message, listing the levels and yards when the name
/// is no level or yard), or nothing when it names a level or yard template or no --level was given.
/// A part template ("Coin", "Mouse Model") is not played alone.
std::optional<std::string> levelRefusal(const CommandLine& command,
                                        const std::filesystem::path& defaultAssets);

}  // namespace scurry
