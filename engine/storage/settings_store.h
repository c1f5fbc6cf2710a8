#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/log.h"

namespace scurry {

/// Integers by key, kept as a JSON object in `settings.json` in the game's data folder: the game keeps
/// the level to play next, the coins banked over the won levels and whether the sound is off.
///
/// Every change is written through at once and atomically (temporary file, fsync, rename, fsync of the
/// folder), so a crash or a kill at any moment leaves the old file or the new one, never a torn one.
class SettingsStore {
public:
    /// Reads settings.json in `folder` if it is there. The folder is created on the first write if missing.
    /// A damaged file is reported (one warning) and read as empty; its bytes are copied aside to
    /// settings.json.damaged before the first write replaces it. A file that cannot be read (no
    /// permission, larger than kMaxSettingsBytes) is moved aside to that name instead. A FIFO or a device
    /// in its place is never waited on: it reads as empty and the first write replaces it. Entries that
    /// are not 32-bit integers are ignored with one warning each. Half-written temporary files left by
    /// dead processes are removed. `log` must outlive the store.
    SettingsStore(std::filesystem::path folder, Log& log);

    /// A settings file holds a few numbers; anything larger is not one.
    static constexpr std::size_t kMaxSettingsBytes = 1024 * 1024;

    /// The integer under `key`; 0 when the key is absent.
    int getInt(std::string_view key) const;
    /// The integer under `key` as settings.json holds it: what was read or last written through, which
    /// differs from getInt after a failed write.
    int storedInt(std::string_view key) const;
    /// Writes that failed since the store was made.
    int failedWrites() const { return failedWrites_; }

    /// Stores `value` under `key` and writes the file through at once. On a write failure the value is kept
    /// in memory, an error naming the file and the reason is logged, and false is returned. A key that is
    /// not UTF-8 text, which the file cannot hold, is refused: an error is logged, nothing is stored or
    /// written, and false is returned.
    bool setInt(std::string_view key, int value);
    /// Stores every value of `values` and writes the file through once: a crash or a kill during the
    /// write leaves all of them or none. Fails as setInt does.
    bool setInts(std::initializer_list<std::pair<std::string_view, int>> values);

    /// The settings file: `folder`/settings.json.
    const std::filesystem::path& file() const { return file_; }

private:
    /// What must be kept before the first write replaces settings.json.
    enum class Damaged { None, CopyAside, MoveAside };

    void load();
    /// Writes the values through. Returns false after logging an error.
    bool save();
    void keepAside(std::string text);
    void removeStaleTemporaries() const;
    bool keepDamagedFile();
    /// Writes `text` to `target` atomically. Returns false after logging an error.
    bool writeThrough(const std::filesystem::path& target, std::string_view text, std::string_view what);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, int, std::less<>> values_;
    /// What the file holds, as far as this store knows.
    std::map<std::string, int, std::less<>> stored_;
    int failedWrites_ = 0;
    Damaged damaged_ = Damaged::None;
    /// The bytes of a damaged file, for CopyAside.
    std::string damagedText_;
};

}  // namespace scurry
