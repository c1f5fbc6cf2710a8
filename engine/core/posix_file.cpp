/*
 * Reads whole files into memory under a size limit and writes text out through raw descriptors. A
 * read opens the path without blocking, asks the open descriptor what it refers to, and only then
 * loops until end of file. Failures come back as values: an outcome and a sentence for reads, an
 * errno for writes. Calls that a signal interrupts are repeated.
 */
#include "engine/core/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace scurry {

namespace {

/// Closes the descriptor when the read is done, whichever way it ends.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor a second time.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

FileText refused(FileText::Outcome outcome, std::string problem) {
    FileText result;
    result.outcome = outcome;
    result.problem = std::move(problem);
    return result;
}

std::string tooLarge(std::size_t maxBytes) {
    return "it is larger than " + std::to_string(maxBytes) + " bytes, the most a file of this kind may hold";
}

}  // namespace

int openRetrying(const char* path, int flags, mode_t mode) {
    int fd = -1;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// A short write moves `done` forward and the loop sends the rest. Empty text returns 0 without
// calling write at all.
int writeAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (n == 0) {
            // A regular file that takes no bytes will not take them on a retry either.
            return ENOSPC;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

FileText readFileText(const std::filesystem::path& path, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for ever. It changes nothing for a
    // regular file.
    OpenFile file(openRetrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.fd() < 0) {
        // Saved at once, since later library calls may overwrite errno.
        const int error = errno;
        if (error == ENOENT) {
            return refused(FileText::Outcome::Missing, "no such file");
        }
        return refused(FileText::Outcome::Unreadable, std::strerror(error));
    }
    struct stat status {};
    // Asking the descriptor rather than the path describes the very file that was opened, even if
    // the name now points elsewhere.
    if (::fstat(file.fd(), &status) != 0) {
        return refused(FileText::Outcome::Unreadable, std::strerror(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        return refused(FileText::Outcome::NotAFile, "it is a folder, not a file");
    }
    if (!S_ISREG(status.st_mode)) {
        return refused(FileText::Outcome::NotAFile,
                       "it is not a regular file (a FIFO, a device or a socket)");
    }
    // A file of exactly `maxBytes` passes; growth after this check is caught in the loop.
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        return refused(FileText::Outcome::TooLarge, tooLarge(maxBytes));
    }

    FileText result;
    result.text.resize(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    for (;;) {
        // One byte of room past the limit tells a file that grew while it was read.
        if (done == result.text.size()) {
            // There must be room before each read, because a read of zero bytes returns 0 and
            // would look like end of file. With a limit of 10000, a 3000-byte file fills its
            // buffer, which grows to 6000 so that the next read can report the end.
            result.text.resize(std::min(maxBytes + 1, std::max<std::size_t>(done * 2, 4096)));
        }
        const ssize_t n = ::read(file.fd(), result.text.data() + done, result.text.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return refused(FileText::Outcome::Unreadable, std::strerror(errno));
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
        if (done > maxBytes) {
            return refused(FileText::Outcome::TooLarge, tooLarge(maxBytes));
        }
    }
    // Cuts off the spare room, leaving only the bytes read.
    result.text.resize(done);
    result.outcome = FileText::Outcome::Read;
    return result;
}

}  // namespace scurry
