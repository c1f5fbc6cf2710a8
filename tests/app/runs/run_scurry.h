#pragma once

// The real executable, run headless as a player's machine or CI would start it.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/temp_folder.h"

namespace scurry {

struct HeadlessResult {
    int exitCode = -1;
    nlohmann::json report;
    std::string output;
};

/// Runs the shell command `before 'scurry' arguments` (`before` sets the environment), with standard
/// output and error kept in a file of `scratch`, and reads `reportFile` if the run wrote it.
inline HeadlessResult runScurryAs(const test_support::TempFolder& scratch, const std::string& before,
                                  const std::string& arguments, const std::string& reportFile = {}) {
    const std::string outputFile = (scratch.path() / "output.txt").string();
    if (!reportFile.empty()) {
        std::filesystem::remove(reportFile);
    }
    const std::string command =
        before + " '" SCURRY_EXECUTABLE "' " + arguments + " > '" + outputFile + "' 2>&1";
    HeadlessResult run;
    int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream output(outputFile);
    run.output.assign(std::istreambuf_iterator<char>(output), {});
    std::ifstream report(reportFile);
    if (report) {
        run.report = nlohmann::json::parse(report, nullptr, false);
    }
    return run;
}

/// Runs `scurry --headless` with `arguments`, a data folder of its own and a report.
inline HeadlessResult runScurry(const test_support::TempFolder& data, const std::string& arguments) {
    const std::string reportFile = (data.path() / "report.json").string();
    return runScurryAs(data, "SCURRY_DATA_DIR='" + data.path().string() + "'",
                       "--headless " + arguments + " --report '" + reportFile + "'", reportFile);
}

/// Whether some line of the report's log contains `text`.
inline bool logHas(const nlohmann::json& report, const std::string& text) {
    for (const auto& entry : report["log"]) {
        if (entry.get<std::string>().find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

/// The frame of the first log line that is exactly `text`, or -1.
inline int frameOf(const nlohmann::json& report, const std::string& text) {
    for (std::size_t i = 0; i < report["log"].size(); ++i) {
        if (report["log"][i] == text) {
            return report["log_frames"][i].get<int>();
        }
    }
    return -1;
}

}  // namespace scurry
