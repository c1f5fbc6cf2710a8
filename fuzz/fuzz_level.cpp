// The whole game over any bytes as the first level's template: the shipped assets, copied once, with
// templates/Level1.json replaced by the input, played headless for 20 frames from a fresh session and
// an empty data folder, then reported as `scurry --headless` reports a run.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/exit_codes.h"
#include "app/headless_report.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/quiet_session.h"
#include "session/game_session.h"

namespace {

using namespace scurry;

constexpr int kFrames = 20;
constexpr double kFps = 60.0;

/// A copy of the shipped assets whose Level1 each input replaces, and the data folder beside it.
struct Workspace {
    fuzz::ScratchFolder scratch{"level"};
    std::filesystem::path assets = scratch.path() / "assets";
    std::filesystem::path data = scratch.path() / "data";

    Workspace() {
        std::filesystem::copy(SCURRY_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Workspace workspace;
    fuzz::writeFile(workspace.assets / "templates" / "Level1.json", fuzz::asText(data, size));
    fuzz::emptyFolder(workspace.data);

    // As app/headless_run.cpp plays a run, without an input script or a screen.
    GameSession session(fuzz::quietSession(workspace.assets, workspace.data));
    RunSummary summary;
    int frame = 0;
    auto noteLogFrames = [&] { summary.logFrames.resize(session.engine().log().lines().size(), frame); };
    if (session.start("Game")) {
        noteLogFrames();
        summary.frames = session.runFrames(kFrames, static_cast<float>(1.0 / kFps), [&] {
            ++frame;
            noteLogFrames();
        });
    }
    if (!session.engine().scene() || session.hasLoadFailures()) {
        summary.exitCode = kExitRefusedFile;
    }
    // Written out as the run writes it.
    const std::string report = reportText(makeReport(session, summary));
    return 0;
}
