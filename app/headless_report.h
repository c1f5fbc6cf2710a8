#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "app/object_trace.h"
#include "session/game_session.h"

namespace scurry {

/// What a run did, besides what the session itself knows.
struct RunSummary {
    int frames = 0;
    std::uint32_t seed = 1;
    /// 0 when the run went through; non-zero when a file was refused.
    int exitCode = 0;
    /// Objects to describe at the end.
    std::vector<std::string> watch;
    /// Names whose objects to count at the end.
    std::vector<std::string> count;
    /// Positions recorded during the run, if any were asked for.
    const ObjectTrace* trace = nullptr;
    /// Draw calls of the last frame, when the run drew its frames.
    std::optional<int> drawCalls;
    /// The frame each log line was written in, in the log's order: 0 before the first frame.
    std::vector<int> logFrames;
};

/// The headless report: frames, simulated time, the log in order, every shared game flag and counter,
/// the level loaded last, the stored level, the services' requests and any refused file. Each section
/// is added by its own function, so later parts of the game can add theirs.
nlohmann::json makeReport(GameSession& session, const RunSummary& summary);

/// The report as a run writes it: indented JSON and a newline. Names from files and the command line
/// may hold bytes that are not UTF-8; they are written as U+FFFD rather than losing the whole report.
std::string reportText(const nlohmann::json& report);

}  // namespace scurry
