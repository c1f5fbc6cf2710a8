/*
 * Finds sounds by name and keeps the outcome of each first lookup, a clip or an error, in a map.
 * Later requests for that name are answered from the map without touching the disk.
 */
#include "engine/audio/sound_library.h"

#include <algorithm>

#include "engine/assets/resource_store.h"

namespace scurry {

SoundLibrary::SoundLibrary(std::filesystem::path assetsRoot) : folder_(std::move(assetsRoot) / "sounds") {}

// Does not check the name; callers must pass it through isSafeName first.
std::filesystem::path SoundLibrary::file(std::string_view name) const {
    return folder_ / (std::string(name) + ".wav");
}

bool SoundLibrary::has(std::string_view name) const {
    std::error_code ignored;
    return ResourceStore::isSafeName(name) && std::filesystem::is_regular_file(file(name), ignored);
}

const AudioClip* SoundLibrary::get(std::string_view name, std::string& error) {
    if (!ResourceStore::isSafeName(name)) {
        error = "\"" + std::string(name) + "\" is not a sound name";
        return nullptr;
    }
    auto found = entries_.find(name);
    if (found == entries_.end()) {
        // Failures are stored too, so a file added after a failed get() is not picked up by later
        // ones.
        Entry entry;
        if (has(name)) {
            entry.clip = AudioClip::loadWav(file(name), entry.error);
        } else {
            entry.error = "no sound \"" + std::string(name) + "\" in sounds/";
        }
        found = entries_.emplace(std::string(name), std::move(entry)).first;
    }
    if (!found->second.clip) {
        error = found->second.error;
        return nullptr;
    }
    // Map nodes do not move when others are inserted, so this pointer survives later loads.
    return &*found->second.clip;
}

std::size_t SoundLibrary::loadedCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) { return entry.second.clip; }));
}

}  // namespace scurry
