/*
 * Checks the command line against the files on disk and turns it into the options a session starts
 * from. setUpRun is the entry for both kinds of run: it first asks levelRefusal about the level
 * name, then has sessionOptionsFor find the data folder, and last picks the bot's goal. The
 * helpers return their message instead of printing it, and setUpRun prints it and sets the
 * matching exit code.
 */
#include "app/run_setup.h"

#include <cstdio>
#include <system_error>
#include <utility>

#include "app/error_line.h"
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
        // An existing folder is no error for create_directories, so later runs pass here as well.
        if (failed || !std::filesystem::is_directory(scratch)) {
            error = "cannot make the scratch folder " + scratch.string() + " for --level";
            return std::nullopt;
        }
        // Each run starts from no progress, whatever the last one stored.
        std::filesystem::remove(scratch / "settings.json", failed);
        // Replaces the player's own folder set above, so the session of a --level run gets only
        // the scratch folder.
        options.dataFolder = scratch;
        options.level = command.level;
    }
    return options;
}

namespace {

std::filesystem::file_status statusOf(const std::filesystem::path& assets, const std::string& name) {
    std::error_code ignored;
    // The error_code overload does not throw. A missing file gives a status for which both exists
    // and is_regular_file are false, and a link is followed to its target.
    return std::filesystem::status(assets / "templates" / (name + ".json"), ignored);
}

}  // namespace

bool isTemplateFile(const std::filesystem::path& assets, const std::string& name) {
    // The name is tested first, so an unsafe one is never joined to a path and looked up on disk.
    return ResourceStore::isSafeName(name) && std::filesystem::is_regular_file(statusOf(assets, name));
}

std::optional<std::string> notATemplateFile(const std::filesystem::path& assets, const std::string& name) {
    if (!ResourceStore::isSafeName(name)) {
        // An unsafe name gets no message here; levelRefusal then reports it as naming no template,
        // since isTemplateFile is false for it.
        return std::nullopt;
    }
    const std::filesystem::file_status status = statusOf(assets, name);
    const std::string shown = "templates/" + name + ".json";
    if (std::filesystem::is_directory(status)) {
        return shown + " is a folder, not a file";
    }
    // Folders have returned already, so this catches things such as a pipe or a device.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return shown + " is not a regular file";
    }
    return std::nullopt;
}

std::optional<std::string> levelRefusal(const CommandLine& command,
                                        const std::filesystem::path& defaultAssets) {
    if (command.level.empty()) {
        return std::nullopt;
    }
    const std::filesystem::path assets = assetsFor(command, defaultAssets);
    const std::string quoted = "--level \"" + command.level + "\"";
    // Asked before isTemplateFile, which is false for a folder too and would lead to the less
    // exact message below.
    if (const auto odd = notATemplateFile(assets, command.level)) {
        return quoted + " names no template: " + *odd;
    }
    std::string problem;
    if (!isTemplateFile(assets, command.level)) {
        problem = "names no template";
    } else if (templateKind(command.level) == TemplateKind::Part) {
        problem = "names a part template, not a level (Level<n>) or a yard (a name ending in \" Yard\")";
    } else {
        return std::nullopt;
    }
    std::string known;
    for (const std::string& name : levelsAndYards(assets)) {
        // Builds a list such as "Level1, Level2", with no comma before the first name.
        known += (known.empty() ? "" : ", ") + name;
    }
    return quoted + " " + problem + "; the levels and yards are: " + (known.empty() ? "none" : known);
}

std::optional<RunSetup> setUpRun(const CommandLine& command, const std::filesystem::path& defaultAssets,
                                 int& exitCode) {
    // Comes before the session options, so a refused name leaves no scratch folder behind and the
    // last run's settings there stay as they were.
    if (const auto refused = levelRefusal(command, defaultAssets)) {
        printErrorLine(*refused);
        exitCode = kExitBadArguments;
        return std::nullopt;
    }
    std::string error;
    auto options = sessionOptionsFor(command, defaultAssets, error);
    if (!options) {
        printErrorLine(error);
        exitCode = kExitNoFolder;
        return std::nullopt;
    }
    RunSetup setup{std::move(*options), std::nullopt};
    if (!command.autoplay.empty()) {
        // Every value but "lose" plays to win.
        setup.autoplay = command.autoplay == "lose" ? AutoplayGoal::Lose : AutoplayGoal::Win;
    }
    return setup;
}

}  // namespace scurry
