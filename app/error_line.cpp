/*
 * Writes one prefixed line to standard error, its text passed through printableText.
 */
#include "app/error_line.h"

#include <cstdio>
#include <string>

#include "engine/core/json_text.h"

namespace scurry {

void printErrorLine(std::string_view text) {
    std::fprintf(stderr, "scurry: %s\n", printableText(text).c_str());
}

}  // namespace scurry
