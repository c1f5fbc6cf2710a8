#pragma once

#include <filesystem>

#include "app/command_line.h"

namespace scurry {

/// `scurry --check [NAME...]`: checks each named level or yard template (every one when none is
/// named) and prints one line for each: that it passes, or what is wrong with it. Returns kExitOk when
/// every one passes, kExitRefusedFile otherwise, kExitNoFolder without a data folder.
int runLevelCheck(const CommandLine& command, const std::filesystem::path& defaultAssets);

}  // namespace scurry
