/*
 * Stores log lines in order and echoes some of them to stderr. Searches compare the stored text,
 * which carries no level prefix; the prefix is added only when a line is formatted.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace scurry {

void Log::write(LogLevel level, std::string_view text) {
    lines_.push_back(LogLine{level, std::string(text)});
    // Turning echo off silences everything, even info lines with their own switch on.
    if (echo_ && (level != LogLevel::Info || echoInfo_)) {
        std::fprintf(stderr, "%s\n", format(lines_.back()).c_str());
    }
}

bool Log::contains(std::string_view text) const {
    return count(text) > 0;
}

int Log::count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.text == text; }));
}

std::string Log::format(const LogLine& line) {
    switch (line.level) {
        case LogLevel::Warning:
            return "warning: " + line.text;
        case LogLevel::Error:
            return "error: " + line.text;
        case LogLevel::Info:
            break;
    }
    return line.text;
}

}  // namespace scurry
