#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace scurry {

/// Integers by key, kept as a JSON object in `settings.json` in the game's data folder. Today the game
/// stores only "level", the number of the level to play next.
///
/// Every change is written through at once and atomically (temporary file, fsync, rename, fsync of the
/// folder), so a crash or a kill at any moment leaves the old file or the new one, never a torn one.
class SettingsStore {
public:
    /// Reads settings.json in `folder` if it is there. The folder is created on the first write if missing.
    /// A damaged file is reported (one warning) and read as empty; its bytes are copied aside to
    /// settings.json.damaged before the first write replaces it. Entries that are not 32-bit integers are
    /// ignored with one warning each. Half-written temporary files left by dead processes are removed.
    /// `log` must outlive the store.
    SettingsStore(std::filesystem::path folder, Log& log);

    /// The integer under `key`; 0 when the key is absent.
    int getInt(std::string_view key) const;

    /// Stores `value` under `key` and writes the file through at once. On a write failure the value is kept
    /// in memory, an error naming the file and the reason is logged, and false is returned.
    bool setInt(std::string_view key, int value);

    /// The settings file: `folder`/settings.json.
    const std::filesystem::path& file() const { return file_; }

private:
    void load();
    void removeStaleTemporaries() const;
    bool saveDamagedCopy();
    /// Writes `text` to `target` atomically. Returns false after logging an error.
    bool writeThrough(const std::filesystem::path& target, std::string_view text, std::string_view what);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, int, std::less<>> values_;
    /// The bytes of a file that was not read whole, to be kept aside before the next write replaces it.
    std::optional<std::string> damagedText_;
};

}  // namespace scurry
