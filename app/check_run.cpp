/*
 * Turns a list of template names into one printed verdict each and folds the verdicts into a
 * single exit code. Each name gets its own copy of the command with that name as its level, so
 * sessionOptionsFor reads it as if it came with --level. A bad name fails only its own line and
 * the loop goes on, while session options that cannot be made end the whole check at once.
 */
#include "app/check_run.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/error_line.h"
#include "app/exit_codes.h"
#include "app/run_setup.h"
#include "engine/core/json_text.h"
#include "session/level_list.h"
#include "tools/authoring/level_check.h"

namespace scurry {

int runLevelCheck(const CommandLine& command, const std::filesystem::path& defaultAssets) {
    const std::filesystem::path assets = assetsFor(command, defaultAssets);
    const std::vector<std::string> names = command.check.empty() ? levelsAndYards(assets) : command.check;
    if (names.empty()) {
        std::printf("no levels or yards in %s\n", printableText((assets / "templates").string()).c_str());
        return kExitRefusedFile;
    }
    bool allPassed = true;
    for (const std::string& name : names) {
        CommandLine asRun = command;
        asRun.level = name;
        // Stands when neither branch below applies, so an unknown name counts as failed.
        LevelVerdict verdict{false, name + ": no level or yard template of this name"};
        if (const auto odd = notATemplateFile(assets, name)) {
            verdict.line = name + ": " + *odd;
        } else if (isTemplateFile(assets, name)) {
            std::string folderError;
            const auto options = sessionOptionsFor(asRun, defaultAssets, folderError);
            if (!options) {
                printErrorLine(folderError);
                return kExitNoFolder;
            }
            verdict = checkLevel(*options, name);
        }
        std::printf("%s\n", printableText(verdict.line).c_str());
        allPassed = allPassed && verdict.passed;
    }
    std::fflush(stdout);
    return allPassed ? kExitOk : kExitRefusedFile;
}

}  // namespace scurry
