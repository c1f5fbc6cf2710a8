#pragma once

#include <filesystem>

#include "app/command_line.h"

namespace scurry {

/// Plays the level scene without a window: N frames at a fixed frame time, then writes the report.
/// Returns the process exit code: 0 when the run went through, 2 when a scene or template file was
/// refused, 3 when the data folder or the report could not be used.
int runHeadless(const CommandLine& command, const std::filesystem::path& defaultAssets);

}  // namespace scurry
