#pragma once

// What a test reads from the game's log: lines counted or looked for by level and text.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace scurry::test_support {

/// How many lines of `level` contain `text`: every line of that level when `text` is empty.
inline int countLines(const Log& log, LogLevel level, std::string_view text = {}) {
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    }));
}

/// How many lines of `level` read exactly `text`.
inline int countExactLines(const Log& log, LogLevel level, std::string_view text) {
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [&](const LogLine& line) {
        return line.level == level && line.text == text;
    }));
}

/// Whether some line of any level contains `text`.
inline bool anyLineMentions(const Log& log, std::string_view text) {
    return std::any_of(log.lines().begin(), log.lines().end(),
                       [&](const LogLine& line) { return line.text.find(text) != std::string::npos; });
}

/// Whether some line of `level` contains `text`.
inline bool anyLineMentions(const Log& log, LogLevel level, std::string_view text) {
    return countLines(log, level, text) > 0;
}

/// The text of every warning and error, in order.
inline std::vector<std::string> complaints(const Log& log) {
    std::vector<std::string> found;
    for (const LogLine& line : log.lines()) {
        if (line.level != LogLevel::Info) {
            found.push_back(line.text);
        }
    }
    return found;
}

}  // namespace scurry::test_support
