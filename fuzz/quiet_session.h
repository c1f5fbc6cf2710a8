#pragma once

#include <filesystem>

#include "session/game_session.h"

namespace scurry::fuzz {

/// A headless session as a run without a window has it, minus the log's echo to stderr, which would
/// drown libFuzzer's own output.
inline SessionOptions quietSession(const std::filesystem::path& assets, const std::filesystem::path& data) {
    SessionOptions options;
    options.assets = assets;
    options.dataFolder = data;
    options.echoLog = false;
    return options;
}

}  // namespace scurry::fuzz
