#pragma once

#include <sys/types.h>

#include <string_view>

namespace scurry {

/// open(2), tried again when a signal interrupts it. Returns the descriptor, or -1 with errno set.
int openRetrying(const char* path, int flags, mode_t mode = 0);

/// Writes all of `text` to the file descriptor, riding out signals and short writes.
/// Returns 0, or the errno that stopped it (ENOSPC for a file that takes no more bytes).
int writeAll(int fd, std::string_view text);

}  // namespace scurry
