#include "app/data_folder.h"

#include <SDL.h>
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
    if (const char* overridden = std::getenv("SCURRY_DATA_DIR"); overridden && *overridden) {
        std::filesystem::path folder(overridden);
        if (auto why = unusable(folder)) {
            error = "the data folder SCURRY_DATA_DIR=" + folder.string() + " is not usable: " + *why;
            return std::nullopt;
        }
        return folder;
    }
    // SDL knows each platform's place for it and makes the folder. Without an organisation it is
    // the game's own folder, ~/.local/share/scurry/ on Linux.
    char* pref = SDL_GetPrefPath("", "scurry");
    if (!pref) {
        error = std::string("no data folder: ") + SDL_GetError() + " (set SCURRY_DATA_DIR)";
        return std::nullopt;
    }
    std::filesystem::path folder(pref);
    SDL_free(pref);
    if (auto why = unusable(folder)) {
        error = "the data folder " + folder.string() + " is not usable: " + *why + " (set SCURRY_DATA_DIR)";
        return std::nullopt;
    }
    return folder;
}

}  // namespace scurry
