#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace scurry {

/// The folder for the settings file and the service records: SCURRY_DATA_DIR when it is set, otherwise
/// the user's data folder for the game (~/.local/share/scurry/ on Linux), made if it is not there.
/// Nothing when that folder cannot be had or made, or cannot be written, and when SCURRY_DATA_DIR is
/// set but empty (a script's unfilled variable must not send a test's files into a player's folder);
/// `error` says which and why.
std::optional<std::filesystem::path> findDataFolder(std::string& error);

}  // namespace scurry
