#include "engine/storage/settings_store.h"

#include "engine/core/json_text.h"
#include "engine/core/posix_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

namespace scurry {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::string_view kFileName = "settings.json";
constexpr std::string_view kTemporaryPrefix = "settings.json.tmp.";
constexpr std::string_view kDamagedSuffix = ".damaged";

std::string errnoText(int error) {
    return std::strerror(error);
}

/// What went wrong, or nothing on success.
using Failure = std::optional<std::string>;

Failure failure(std::string_view step, int error) {
    return std::string(step) + ": " + errnoText(error);
}

int fsyncRetrying(int fd) {
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result;
}

/// Writes `text` to `temporary`, makes it durable and renames it over `target`. The temporary file is
/// removed on any failure, so only a kill can leave one behind.
Failure replaceDurably(const fs::path& temporary, const fs::path& target, std::string_view text) {
    const int fd = openRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return failure("cannot create the temporary file " + temporary.filename().string(), errno);
    }
    Failure result;
    if (int error = writeAll(fd, text); error != 0) {
        result = failure("cannot write the temporary file", error);
    }
    if (!result && fsyncRetrying(fd) != 0) {
        result = failure("cannot flush the temporary file to disk", errno);
    }
    // On Linux the descriptor is gone even when close reports EINTR, and the data was already synced.
    if (::close(fd) != 0 && errno != EINTR && !result) {
        result = failure("cannot close the temporary file", errno);
    }
    if (!result && ::rename(temporary.c_str(), target.c_str()) != 0) {
        result = failure("cannot rename the temporary file over it", errno);
    }
    if (result) {
        ::unlink(temporary.c_str());
    }
    return result;
}

/// Makes the rename itself durable: without this a power cut could bring back the old directory entry.
Failure syncFolder(const fs::path& folder) {
    const fs::path path = folder.empty() ? fs::path(".") : folder;
    const int fd = openRetrying(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return failure("cannot open the folder", errno);
    }
    Failure result;
    if (fsyncRetrying(fd) != 0) {
        result = failure("cannot flush the folder to disk", errno);
    }
    ::close(fd);
    return result;
}

/// Keys as they appear in the file, quoted and escaped, so odd keys stay readable in the log.
std::string quotedKey(std::string_view key) {
    return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<int> asInt(const json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(INT_MAX)) {
            return static_cast<int>(number);
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= INT_MIN && number <= INT_MAX) {
            return static_cast<int>(number);
        }
    }
    return std::nullopt;
}

}  // namespace

SettingsStore::SettingsStore(fs::path folder, Log& log)
    : folder_(std::move(folder)), file_(folder_ / kFileName), log_(log) {
    removeStaleTemporaries();
    load();
}

int SettingsStore::getInt(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool SettingsStore::setInt(std::string_view key, int value) {
    return setInts({{key, value}});
}

bool SettingsStore::setInts(std::initializer_list<std::pair<std::string_view, int>> values) {
    for (const auto& entry : values) {
        if (!isUtf8(entry.first)) {
            // The file could only hold it mangled, and it would never be read back under its own name.
            log_.error("settings: cannot store \"" + printableText(entry.first) +
                       "\": a key must be UTF-8 text");
            return false;
        }
    }
    for (const auto& [key, value] : values) {
        if (const auto it = values_.find(key); it != values_.end()) {
            it->second = value;
        } else {
            values_.emplace(std::string(key), value);
        }
    }
    if (!save()) {
        ++failedWrites_;
        return false;
    }
    stored_ = values_;
    return true;
}

bool SettingsStore::save() {
    if (!folder_.empty()) {
        std::error_code error;
        fs::create_directories(folder_, error);
        if (error) {
            log_.error("settings: could not save " + file_.string() +
                       ": cannot create the folder: " + error.message());
            return false;
        }
    }
    if (damaged_ != Damaged::None && !keepDamagedFile()) {
        return false;
    }
    // std::map keeps the keys sorted, so the same settings always make the same file.
    const json object(values_);
    const std::string text = object.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    return writeThrough(file_, text, "save");
}

int SettingsStore::storedInt(std::string_view key) const {
    const auto it = stored_.find(key);
    return it == stored_.end() ? 0 : it->second;
}

void SettingsStore::load() {
    FileText contents = readFileText(file_, kMaxSettingsBytes);
    if (contents.outcome == FileText::Outcome::Missing) {
        return;
    }
    if (!contents.read()) {
        log_.warning("settings: could not read " + file_.string() + ": " + contents.problem +
                     "; using defaults");
        // A FIFO or a device holds no saved progress, so the first write simply puts a file in its place;
        // a file too large or without permission to read goes aside first.
        if (contents.outcome != FileText::Outcome::NotAFile) {
            damaged_ = Damaged::MoveAside;
        }
        return;
    }
    std::string& text = contents.text;

    std::string problem;
    std::optional<json> parsed = parseJson(text, problem);
    if (!parsed) {
        log_.warning("settings: " + file_.string() + " is " + problem + "; reading it as empty");
        keepAside(std::move(text));
        return;
    }
    const json& object = *parsed;
    if (!object.is_object()) {
        log_.warning("settings: " + file_.string() + " holds a JSON " + object.type_name() +
                     " where an object of settings was expected; reading it as empty");
        keepAside(std::move(text));
        return;
    }

    bool droppedSome = false;
    for (const auto& [key, value] : object.items()) {
        if (const auto number = asInt(value)) {
            values_.emplace(key, *number);
        } else {
            log_.warning("settings: " + file_.string() + ": ignoring " + quotedKey(key) +
                         ", which is not a 32-bit integer (" + value.type_name() + ")");
            droppedSome = true;
        }
    }
    // The next write would drop those entries, so the original is kept aside as for a damaged file.
    if (droppedSome) {
        keepAside(std::move(text));
    }
    stored_ = values_;
}

void SettingsStore::keepAside(std::string text) {
    damaged_ = Damaged::CopyAside;
    damagedText_ = std::move(text);
}

void SettingsStore::removeStaleTemporaries() const {
    std::error_code error;
    fs::directory_iterator entries(folder_.empty() ? fs::path(".") : folder_, error);
    if (error) {
        return;
    }
    const pid_t self = ::getpid();
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kTemporaryPrefix)) {
            continue;
        }
        const char* first = name.data() + kTemporaryPrefix.size();
        const char* last = name.data() + name.size();
        pid_t owner = 0;
        const auto parsed = std::from_chars(first, last, owner);
        if (parsed.ec != std::errc() || owner <= 0 || owner == self) {
            continue;
        }
        // Only files whose writer is gone: a live process (or one we may not signal) may still rename its
        // own.
        if (::kill(owner, 0) != 0 && errno == ESRCH) {
            fs::remove(entry.path(), error);
        }
    }
}

bool SettingsStore::keepDamagedFile() {
    fs::path copy = file_;
    copy += kDamagedSuffix;
    if (damaged_ == Damaged::MoveAside) {
        // Its bytes were never read, so the file itself goes aside.
        if (::rename(file_.c_str(), copy.c_str()) != 0 && errno != ENOENT) {
            log_.error("settings: could not save " + file_.string() +
                       ": cannot move the unreadable file aside to " + copy.string() + ": " +
                       errnoText(errno) + "; left it as it was so that nothing is lost");
            return false;
        }
        static_cast<void>(syncFolder(folder_));
    } else if (!writeThrough(copy, damagedText_, "keep a copy of the damaged file as")) {
        log_.error("settings: left " + file_.string() + " as it was so that its contents are not lost");
        return false;
    }
    log_.info("settings: kept the damaged " + file_.string() + " as " + copy.string());
    damaged_ = Damaged::None;
    damagedText_.clear();
    return true;
}

bool SettingsStore::writeThrough(const fs::path& target, std::string_view text, std::string_view what) {
    // The temporary name carries the pid, so stale ones can be told apart from a live writer's, and a
    // counter, so two stores in one process never share one.
    static std::atomic<unsigned> sequence{0};
    fs::path temporary = folder_ / kTemporaryPrefix;
    temporary += std::to_string(::getpid()) + "." + std::to_string(sequence.fetch_add(1));

    if (const Failure failed = replaceDurably(temporary, target, text)) {
        log_.error("settings: could not " + std::string(what) + " " + target.string() + ": " + *failed);
        return false;
    }
    if (const Failure failed = syncFolder(folder_)) {
        // The new file is in place; only its survival of a power cut is in doubt.
        log_.warning("settings: wrote " + target.string() + " but " + *failed);
    }
    return true;
}

}  // namespace scurry
