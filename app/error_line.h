#pragma once

#include <string_view>

namespace scurry {

/// Prints "scurry: TEXT" and a line break on standard error. What the text quotes of the command line
/// or of a file name is shown as it is when it is printable UTF-8; a control character (a newline in
/// an argument, say) or a byte that is not UTF-8 is shown as \xNN, so the message stays one line.
void printErrorLine(std::string_view text);

}  // namespace scurry
