/*
 * Turns the command line into one kind of run and returns its exit code. The first matching test
 * wins, so help comes before any run and the window is what remains when nothing else was asked
 * for.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/check_run.h"
#include "app/command_line.h"
#include "app/describe_components.h"
#include "app/error_line.h"
#include "app/exit_codes.h"
#include "app/headless_run.h"
#include "app/window_run.h"

#ifndef SCURRY_DEFAULT_ASSETS
// Used when the build defines no default assets folder.
#define SCURRY_DEFAULT_ASSETS "assets"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto command = scurry::parseCommandLine(arguments, error);
    if (!command) {
        scurry::printErrorLine(error);
        std::fprintf(stderr, "\n%s", scurry::usage().c_str());
        return scurry::kExitBadArguments;
    }
    if (command->help) {
        std::printf("%s", scurry::usage().c_str());
        return scurry::kExitOk;
    }
    if (command->describeComponents) {
        return scurry::describeComponents(command->describePage);
    }
    if (command->checkLevels) {
        return scurry::runLevelCheck(*command, SCURRY_DEFAULT_ASSETS);
    }
    // Screenshots are drawn off-screen, so they take this path even without --headless.
    if (command->headless || !command->screenshot.empty()) {
        return scurry::runHeadless(*command, SCURRY_DEFAULT_ASSETS);
    }
    return scurry::runWindow(*command, SCURRY_DEFAULT_ASSETS);
}
