#pragma once

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace scurry::fuzz {

/// The bytes libFuzzer hands a harness, as the text a file would hold.
inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// A folder of this process's own for the files a harness writes, removed with everything in it when
/// the process ends normally. One left by a process that died (a crash, a kill) is kept for the
/// finding's reader until the next process of the same harness starts, so long runs that go on past
/// their findings do not fill the disk. In /dev/shm when the machine has it: the settings store fsyncs
/// every write, which on a disk costs milliseconds.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view harness) {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        const std::string prefix = "scurry-fuzz-" + std::string(harness) + "-";
        removeDead(base, prefix);
        path_ = base / (prefix + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    /// Removes the folders named `prefix` and a process id whose process is gone.
    static void removeDead(const std::filesystem::path& base, const std::string& prefix) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with(prefix)) {
                continue;
            }
            pid_t owner = 0;
            const auto [end, failed] =
                std::from_chars(name.data() + prefix.size(), name.data() + name.size(), owner);
            if (failed == std::errc() && end == name.data() + name.size() && owner > 0 &&
                ::kill(owner, 0) != 0 && errno == ESRCH) {
                std::filesystem::remove_all(entry.path(), error);
            }
        }
    }

    std::filesystem::path path_;
};

/// Replaces `file` with `bytes`. A harness that cannot write its own scratch files cannot go on.
inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        __builtin_trap();
    }
}

/// Makes `folder` an empty folder, whatever the last input left in it.
inline void emptyFolder(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
}

}  // namespace scurry::fuzz
