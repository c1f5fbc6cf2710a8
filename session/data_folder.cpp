#include "session/data_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace scurry {

namespace {

/// Makes `folder` if need be and checks that files can be made in it; otherwise says why not.
std::optional<std::string> unusable(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (std::filesystem::exists(folder) && !std::filesystem::is_directory(folder)) {
        return "not a folder";
    }
    if (!std::filesystem::is_directory(folder)) {
        return "cannot be made (" + error.message() + ")";
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return std::string("cannot be written (") + std::strerror(errno) + ")";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> findDataFolder(std::string& error) {
    if (const char* overridden = std::getenv("SCURRY_DATA_DIR")) {
        if (!*overridden) {
            // Most likely a script's variable that was never filled in: the player's own folder is not
            // taken in its place.
            error =
                "the data folder SCURRY_DATA_DIR= is not usable: it is empty (give it a folder, or unset it "
                "for the user's data folder)";
            return std::nullopt;
        }
        std::filesystem::path folder(overridden);
        if (auto why = unusable(folder)) {
            error = "the data folder SCURRY_DATA_DIR=" + folder.string() + " is not usable: " + *why;
            return std::nullopt;
        }
        return folder;
    }
    // The game's own folder in the user's data folder: $XDG_DATA_HOME/scurry/, or
    // ~/.local/share/scurry/ when that is not set.
    std::filesystem::path folder;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        folder = std::filesystem::path(data) / "scurry";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::filesystem::path(home) / ".local" / "share" / "scurry";
    } else {
        error = "no data folder: neither XDG_DATA_HOME nor HOME is set (set SCURRY_DATA_DIR)";
        return std::nullopt;
    }
    if (auto why = unusable(folder)) {
        error = "the data folder " + folder.string() + " is not usable: " + *why + " (set SCURRY_DATA_DIR)";
        return std::nullopt;
    }
    return folder;
}

}  // namespace scurry
