#include "app/headless_run.h"

#include <cstdio>
#include <fstream>
#include <optional>

#include "app/data_folder.h"
#include "app/game_session.h"
#include "app/headless_report.h"

namespace scurry {

namespace {

constexpr int kExitRefusedFile = 2;
constexpr int kExitNoFolder = 3;

bool writeReport(const std::string& file, const nlohmann::json& report) {
    if (file.empty()) {
        std::fputs((report.dump(2) + "\n").c_str(), stdout);
        return std::fflush(stdout) == 0;
    }
    std::ofstream out(file, std::ios::trunc);
    out << report.dump(2) << "\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "scurry: cannot write the report to %s\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace

int runHeadless(const CommandLine& command, const std::filesystem::path& defaultAssets) {
    std::string error;
    auto dataFolder = findDataFolder(error);
    if (!dataFolder) {
        std::fprintf(stderr, "scurry: %s\n", error.c_str());
        return kExitNoFolder;
    }
    SessionOptions options;
    options.assets = command.assets.empty() ? defaultAssets : std::filesystem::path(command.assets);
    options.dataFolder = *dataFolder;
    options.seed = command.seed;
    GameSession session(options);

    RunSummary summary;
    summary.seed = command.seed;
    summary.watch = command.watch;
    std::optional<ObjectTrace> trace;
    if (!command.trace.empty()) {
        trace.emplace(command.trace);
        summary.trace = &*trace;
    }
    if (session.start("Game")) {
        summary.frames = session.runFrames(command.frames, static_cast<float>(1.0 / command.fps), [&] {
            if (trace) {
                trace->afterFrame(session.engine());
            }
        });
    }
    if (!session.engine().scene() || session.hasLoadFailures()) {
        summary.exitCode = kExitRefusedFile;
        std::fprintf(stderr, "scurry: the run stopped because a file could not be loaded (see above)\n");
    }
    if (!writeReport(command.report, makeReport(session, summary))) {
        return summary.exitCode != 0 ? summary.exitCode : kExitNoFolder;
    }
    return summary.exitCode;
}

}  // namespace scurry
