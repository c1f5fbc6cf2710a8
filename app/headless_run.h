#pragma once

#include <filesystem>

#include "app/command_line.h"

namespace scurry {

/// Plays the level scene at a fixed frame time for N frames, then writes the report: without drawing
/// (--headless), or drawing every frame off-screen and saving the last as a PNG (--screenshot), and
/// with --every and --at a series of frames beside it, each as it is drawn.
/// Returns the process exit code (app/exit_codes.h): 0 when the run went through, 1 for a refused
/// input script, 2 when a scene or template file was refused, 3 when the data folder or the report
/// could not be used, 4 when a screenshot could not be drawn or saved.
int runHeadless(const CommandLine& command, const std::filesystem::path& defaultAssets);

}  // namespace scurry
