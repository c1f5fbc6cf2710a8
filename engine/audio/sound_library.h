#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace scurry {

/// The game's sounds, sounds/NAME.wav under one assets folder, by name. A clip is read on first use
/// and kept, and so is the reason a file could not be read, so a broken file is read once.
///
/// Names come from level files and code; like the resource store, the library never looks up a name
/// that could reach outside its folder (a path separator, "..", a leading dot, a control character).
class SoundLibrary {
public:
    explicit SoundLibrary(std::filesystem::path assetsRoot);

    /// `<assets>/sounds`.
    const std::filesystem::path& folder() const { return folder_; }
    /// Whether the sound's file exists, without reading it.
    bool has(std::string_view name) const;
    /// The named clip, or nullptr with `error` saying why. The clip stays put as long as the library.
    const AudioClip* get(std::string_view name, std::string& error);
    /// How many clips have been read so far.
    std::size_t loadedCount() const;

private:
    struct Entry {
        std::optional<AudioClip> clip;
        std::string error;
    };
    std::filesystem::path file(std::string_view name) const;

    std::filesystem::path folder_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace scurry
