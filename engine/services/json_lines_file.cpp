/*
 * Appends one record per call by making the folder, opening the file, writing the line and closing
 * it; the first failure is the one logged and returned as false.
 */
#include "engine/services/json_lines_file.h"

#include "engine/core/posix_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

namespace scurry {

JsonLinesFile::JsonLinesFile(std::filesystem::path path, Log& log) : path_(std::move(path)), log_(log) {}

bool JsonLinesFile::append(std::string_view object) {
    const auto fail = [&](std::string_view reason) {
        log_.error("could not append a record to " + path_.string() + ": " + std::string(reason));
        return false;
    };

    // A bare file name has an empty parent path, so there is no folder to make.
    if (const std::filesystem::path folder = path_.parent_path(); !folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            return fail("cannot create the folder: " + error.message());
        }
    }

    const int fd = openRetrying(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail(std::strerror(errno));
    }
    // One write for the whole line, so that lines from two writers do not interleave.
    std::string line(object);
    line += '\n';
    const int writeError = writeAll(fd, line);
    // Closes even after a failed write, so the descriptor is not leaked. EINTR counts as closed,
    // since Linux has released the descriptor by then.
    const int closeError = ::close(fd) != 0 && errno != EINTR ? errno : 0;
    if (writeError != 0 || closeError != 0) {
        return fail(std::strerror(writeError != 0 ? writeError : closeError));
    }
    return true;
}

}  // namespace scurry
