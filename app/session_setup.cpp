#include "app/session_setup.h"

#include "app/data_folder.h"

namespace scurry {

std::optional<SessionOptions> sessionOptionsFor(const CommandLine& command,
                                                const std::filesystem::path& defaultAssets,
                                                std::string& error) {
    auto dataFolder = findDataFolder(error);
    if (!dataFolder) {
        return std::nullopt;
    }
    SessionOptions options;
    options.assets = command.assets.empty() ? defaultAssets : std::filesystem::path(command.assets);
    options.dataFolder = *dataFolder;
    options.seed = command.seed;
    return options;
}

}  // namespace scurry
