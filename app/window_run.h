#pragma once

#include <filesystem>

#include "app/command_line.h"

namespace scurry {

/// Plays the game in a window until it is closed. Returns the process exit code (app/exit_codes.h): 0
/// after the window was closed, 2 when the level scene was refused, 3 without a usable data folder, 4
/// without a display or OpenGL.
int runWindow(const CommandLine& command, const std::filesystem::path& defaultAssets);

}  // namespace scurry
