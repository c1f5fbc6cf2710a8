// A level checked, then played by the bot: the shipped assets with templates/Level1.json replaced by
// the input. The level check (`scurry --check Level1`) must give one line about Level1, whatever the
// file; then the bot (`--level Level1 --autoplay`, to win or, for every other input, to lose) plays it
// headless for 120 frames at 1/60 s from a fresh session and an empty data folder.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "fuzz/quiet_session.h"
#include "session/game_session.h"
#include "tools/authoring/autoplay.h"
#include "tools/authoring/level_check.h"

namespace {

using namespace scurry;

constexpr int kFrames = 120;
constexpr float kFrameTime = 1.0f / 60.0f;

struct Workspace {
    fuzz::ScratchFolder scratch{"level-check"};
    std::filesystem::path assets = scratch.path() / "assets";
    std::filesystem::path data = scratch.path() / "data";

    Workspace() {
        std::filesystem::copy(SCURRY_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    }
};

/// The check's verdict must be the one line of its level.
void checkOneLine(const LevelVerdict& verdict) {
    if (!verdict.line.starts_with("Level1: ") || verdict.line.find('\n') != std::string::npos) {
        std::fprintf(stderr, "fuzz_level_check: not one line about Level1: %s\n", verdict.line.c_str());
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Workspace workspace;
    const std::string_view text = fuzz::asText(data, size);
    fuzz::writeFile(workspace.assets / "templates" / "Level1.json", text);

    SessionOptions options = fuzz::quietSession(workspace.assets, workspace.data);
    options.level = "Level1";
    fuzz::emptyFolder(workspace.data);
    checkOneLine(checkLevel(options, "Level1"));

    fuzz::emptyFolder(workspace.data);
    GameSession session(options);
    const bool toWin = std::hash<std::string_view>{}(text) % 2 == 0;
    AutoplayInput bot(session.engine(), toWin ? AutoplayGoal::Win : AutoplayGoal::Lose);
    session.inputSystem().setSource(&bot);
    if (session.start("Game")) {
        session.runFrames(kFrames, kFrameTime);
    }
    return 0;
}
