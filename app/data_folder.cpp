#include "app/data_folder.h"

#include <SDL.h>

#include <cstdlib>

namespace scurry {

std::optional<std::filesystem::path> findDataFolder(std::string& error) {
    if (const char* overridden = std::getenv("SCURRY_DATA_DIR"); overridden && *overridden) {
        return std::filesystem::path(overridden);
    }
    // SDL knows each platform's place for it and creates the folder.
    char* pref = SDL_GetPrefPath("scurry", "scurry");
    if (!pref) {
        error = std::string("no data folder: ") + SDL_GetError() + " (set SCURRY_DATA_DIR)";
        return std::nullopt;
    }
    std::filesystem::path folder(pref);
    SDL_free(pref);
    return folder;
}

}  // namespace scurry
