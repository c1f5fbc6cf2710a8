#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/log.h"

namespace scurry {

/// What each local record says of itself: the services of this build write files and send nothing.
inline constexpr std::string_view kKeptLocally = "on this machine only; nothing is sent";

/// A record file with one JSON object per line, which the local services append to so a run can be
/// checked afterwards. Each append opens, writes and closes the file, so nothing is lost to a crash that
/// comes after it and nothing is held open between requests.
class JsonLinesFile {
public:
    /// `log` must outlive the file. The folder of `path` is created on the first append if missing.
    JsonLinesFile(std::filesystem::path path, Log& log);

    /// Appends `object`, the serialized text of one JSON object without a line break, and a line break.
    /// On failure logs one error line naming the file and the reason and returns false; never throws.
    bool append(std::string_view object);

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    Log& log_;
};

}  // namespace scurry
