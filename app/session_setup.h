#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/game_session.h"

namespace scurry {

/// What a run's session needs from the command line: the assets folder (`defaultAssets` unless
/// --assets), the data folder and the seed. Nothing, with `error` saying why, without a data folder.
std::optional<SessionOptions> sessionOptionsFor(const CommandLine& command,
                                                const std::filesystem::path& defaultAssets,
                                                std::string& error);

}  // namespace scurry
