/*
 * Turns the command line into session options and tells whether the named level exists. A run on a
 * named level gets a scratch data folder, cleared of its settings, instead of the usual one. The
 * options are made without checking the level name, so levelRefusal has to be asked separately.
 */
#include "app/session_setup.h"

#include <algorithm>
#include <system_error>

#include "app/data_folder.h"
#include "game/game_flow/level_choice.h"

namespace scurry {

namespace {

std::filesystem::path assetsFor(const CommandLine& command, const std::filesystem::path& defaultAssets) {
    return command.assets.empty() ? defaultAssets : std::filesystem::path(command.assets);
}

/// The level number of "Level<n>", or 0 for any other name (or one too long to be a number).
int levelNumber(const std::string& name) {
    const std::string_view digits = game::levelDigits(name);
    // Six digits fit an int, so stoi cannot overflow. Level0 gives 0 as well and so is not listed
    // as a level.
    return digits.empty() || digits.size() > 6 ? 0 : std::stoi(std::string(digits));
}

bool isYard(const std::string& name) {
    constexpr std::string_view kSuffix = " Yard";
    // The strict test keeps the start of the comparison from going below zero, and a bare " Yard"
    // with nothing before it is no yard.
    return name.size() > kSuffix.size() &&
           name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

}  // namespace

std::optional<SessionOptions> sessionOptionsFor(const CommandLine& command,
                                                const std::filesystem::path& defaultAssets,
                                                std::string& error) {
    auto dataFolder = findDataFolder(error);
    if (!dataFolder) {
        return std::nullopt;
    }
    SessionOptions options;
    options.assets = assetsFor(command, defaultAssets);
    options.dataFolder = *dataFolder;
    options.seed = command.seed;
    if (!command.level.empty()) {
        const std::filesystem::path scratch = *dataFolder / "level-runs";
        std::error_code failed;
        std::filesystem::create_directories(scratch, failed);
        // create_directories returns false for a folder that is already there, so its result is
        // not used: the error code and the test tell a failure.
        if (failed || !std::filesystem::is_directory(scratch)) {
            error = "cannot make the scratch folder " + scratch.string() + " for --level";
            return std::nullopt;
        }
        // Each run starts from no progress, whatever the last one stored.
        std::filesystem::remove(scratch / "settings.json", failed);
        options.dataFolder = scratch;
        options.level = command.level;
    }
    return options;
}

std::optional<std::string> levelRefusal(const CommandLine& command,
                                        const std::filesystem::path& defaultAssets) {
    if (command.level.empty()) {
        return std::nullopt;
    }
    const std::filesystem::path assets = assetsFor(command, defaultAssets);
    std::error_code ignored;
    // The name is tested before it becomes part of a path. With an error code, a missing file
    // gives false rather than an exception.
    if (ResourceStore::isSafeName(command.level) &&
        std::filesystem::is_regular_file(assets / "templates" / (command.level + ".json"), ignored)) {
        return std::nullopt;
    }
    std::string known;
    for (const std::string& name : levelsAndYards(assets)) {
        known += (known.empty() ? "" : ", ") + name;
    }
    return "--level \"" + command.level +
           "\" names no template; the levels and yards are: " + (known.empty() ? "none" : known);
}

std::vector<std::string> levelsAndYards(const std::filesystem::path& assets) {
    std::vector<std::string> levels;
    std::vector<std::string> yards;
    std::error_code failed;
    // Opening and stepping both report through the error code, so a missing folder gives an empty
    // list and an error midway ends the loop with the names found so far.
    for (std::filesystem::directory_iterator entry(assets / "templates", failed), end;
         !failed && entry != end; entry.increment(failed)) {
        if (entry->path().extension() != ".json") {
            continue;
        }
        const std::string name = entry->path().stem().string();
        if (levelNumber(name) > 0) {
            levels.push_back(name);
        } else if (isYard(name)) {
            yards.push_back(name);
        }
    }
    // Sorted by number, since as text Level10 would come before Level2. The yards follow, by name.
    std::sort(levels.begin(), levels.end(),
              [](const std::string& a, const std::string& b) { return levelNumber(a) < levelNumber(b); });
    std::sort(yards.begin(), yards.end());
    levels.insert(levels.end(), yards.begin(), yards.end());
    return levels;
}

}  // namespace scurry
