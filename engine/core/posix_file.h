#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace scurry {

/// open(2), tried again when a signal interrupts it. Returns the descriptor, or -1 with errno set.
int openRetrying(const char* path, int flags, mode_t mode = 0);

/// Writes all of `text` to the file descriptor, riding out signals and short writes.
/// Returns 0, or the errno that stopped it (ENOSPC for a file that takes no more bytes).
int writeAll(int fd, std::string_view text);

/// What reading a whole file gave: its bytes, or why not.
struct FileText {
    enum class Outcome {
        Read,
        /// Nothing of that name.
        Missing,
        /// A folder, a FIFO, a device or a socket: never waited on, never read.
        NotAFile,
        /// A regular file larger than the reader's limit: not read, so memory stays bounded.
        TooLarge,
        /// Open or read failed (permissions, I/O).
        Unreadable,
    };
    Outcome outcome = Outcome::Unreadable;
    std::string text;
    /// Why it was not read, to follow "FILE: cannot be read: ": "it is a folder, not a file".
    std::string problem;

    bool read() const { return outcome == Outcome::Read; }
};

/// Reads the whole of a regular file of at most `maxBytes`. Opening never blocks (a FIFO is refused,
/// not waited on), and a file that grows past the limit while it is read is refused too.
FileText readFileText(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace scurry
