#include "app/run_setup.h"

#include <cstdio>
#include <system_error>
#include <utility>

#include "app/exit_codes.h"
#include "session/data_folder.h"
#include "session/level_list.h"

namespace scurry {

std::filesystem::path assetsFor(const CommandLine& command, const std::filesystem::path& defaultAssets) {
    return command.assets.empty() ? defaultAssets : std::filesystem::path(command.assets);
}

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
    options.verboseLog = command.verbose;
    if (!command.level.empty()) {
        const std::filesystem::path scratch = *dataFolder / "level-runs";
        std::error_code failed;
        std::filesystem::create_directories(scratch, failed);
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

std::optional<RunSetup> setUpRun(const CommandLine& command, const std::filesystem::path& defaultAssets,
                                 int& exitCode) {
    if (const auto refused = levelRefusal(command, defaultAssets)) {
        std::fprintf(stderr, "scurry: %s\n", refused->c_str());
        exitCode = kExitBadArguments;
        return std::nullopt;
    }
    std::string error;
    auto options = sessionOptionsFor(command, defaultAssets, error);
    if (!options) {
        std::fprintf(stderr, "scurry: %s\n", error.c_str());
        exitCode = kExitNoFolder;
        return std::nullopt;
    }
    RunSetup setup{std::move(*options), std::nullopt};
    if (!command.autoplay.empty()) {
        setup.autoplay = command.autoplay == "lose" ? AutoplayGoal::Lose : AutoplayGoal::Win;
    }
    return setup;
}

}  // namespace scurry
