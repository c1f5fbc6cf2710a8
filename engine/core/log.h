#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scurry {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

/// The game's log. Every line is kept in memory in order, so tests and the headless report can read
/// what happened. Warnings and errors are also echoed to stderr unless echo is turned off; the game's
/// own info lines ("win", "collision", ...) only when info echo is turned on as well (--verbose).
class Log {
public:
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    const std::vector<LogLine>& lines() const { return lines_; }
    /// True when some line's text is exactly `text`.
    bool contains(std::string_view text) const;
    /// How many lines have exactly this text.
    int count(std::string_view text) const;
    /// The line as the report and stderr show it: warnings and errors carry a prefix.
    static std::string format(const LogLine& line);

    void setEcho(bool echo) { echo_ = echo; }
    void setEchoInfo(bool echo) { echoInfo_ = echo; }
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    bool echo_ = true;
    bool echoInfo_ = false;
};

}  // namespace scurry
