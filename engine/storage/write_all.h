#pragma once

#include <string_view>

namespace scurry {

/// Writes all of `text` to the file descriptor, riding out signals and short writes.
/// Returns 0, or the errno that stopped it (ENOSPC for a file that takes no more bytes).
int writeAll(int fd, std::string_view text);

}  // namespace scurry
