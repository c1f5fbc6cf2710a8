#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace scurry {

/// The folder for the settings file and the service records: SCURRY_DATA_DIR when it is set, otherwise
/// the user's data folder for the game. Nothing when neither can be had; `error` says why.
std::optional<std::filesystem::path> findDataFolder(std::string& error);

}  // namespace scurry
