#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace scurry::test_support {

/// A fresh folder under /tmp, removed with everything in it when the test ends.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "scurry-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    /// Writes `text` to `relative` inside the folder, making folders on the way.
    std::filesystem::path write(const std::filesystem::path& relative, std::string_view text) const {
        std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::trunc) << text;
        return file;
    }

    /// A folder below a regular file in this folder: no one can make it or write in it, root included.
    std::filesystem::path unusableFolder() const {
        write("not-a-folder", "a regular file");
        return path_ / "not-a-folder" / "data";
    }

private:
    std::filesystem::path path_;
};

}  // namespace scurry::test_support
