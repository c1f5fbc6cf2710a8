#pragma once

#include <cstdint>
#include <cstdlib>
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
/// the process ends normally (one that crashed leaves it for the finding's reader). In /dev/shm when
/// the machine has it: the settings store fsyncs every write, which on a disk costs milliseconds.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view harness) {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / ("scurry-" + std::string(harness) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            __builtin_trap();
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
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
