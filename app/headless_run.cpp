#include "app/headless_run.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "app/error_line.h"
#include "app/exit_codes.h"
#include "app/headless_report.h"
#include "app/run_setup.h"
#include "engine/core/json_text.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/canvas_scripted_input.h"
#include "engine/window/sdl/offscreen_screen.h"
#include "session/game_session.h"
#include "tools/authoring/autoplay.h"

namespace scurry {

namespace {

bool writeReport(const std::string& file, const nlohmann::json& report) {
    const std::string text = reportText(report);
    if (file.empty()) {
        std::fputs(text.c_str(), stdout);
        return std::fflush(stdout) == 0;
    }
    std::ofstream out(file, std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        printErrorLine("cannot write the report to " + file);
        return false;
    }
    return true;
}

/// Whether a screenshot run saves the picture of frame `frame` (1 for the first) besides its last:
/// every --every frames, and the frames --at lists.
bool inSeries(const CommandLine& command, int frame) {
    return (command.every > 0 && frame % command.every == 0) ||
           std::binary_search(command.at.begin(), command.at.end(), frame);
}

/// Where the picture of frame `frame` goes: beside the screenshot, its name with "_" and the frame
/// number, six digits or more, before the extension (shots/level1.png: shots/level1_000060.png).
std::string seriesFile(const std::string& screenshot, int frame) {
    std::filesystem::path file(screenshot);
    const std::string number = std::to_string(frame);
    file.replace_filename(file.stem().string() + "_" +
                          std::string(number.size() < 6 ? 6 - number.size() : 0, '0') + number +
                          file.extension().string());
    return file.string();
}

}  // namespace

int runHeadless(const CommandLine& command, const std::filesystem::path& defaultAssets) {
    int refusal = kExitOk;
    const auto setup = setUpRun(command, defaultAssets, refusal);
    if (!setup) {
        return refusal;
    }
    std::string error;
    std::optional<ScriptedInput> loaded;
    if (!command.input.empty()) {
        loaded = ScriptedInput::load(command.input, error);
        if (!loaded) {
            printErrorLine(error);
            return kExitBadArguments;
        }
    }
    // Outlives the session, whose input system points at it.
    std::optional<CanvasScriptedInput> script;
    std::optional<AutoplayInput> bot;
    GameSession session(setup->session);
    session.input().setScreenSize(
        Vec2(static_cast<float>(command.width), static_cast<float>(command.height)));
    if (loaded) {
        // Events may name canvas elements; they are placed on the session's scene.
        script.emplace(session.engine(), std::move(*loaded));
        session.inputSystem().setSource(&*script);
    } else if (setup->autoplay) {
        bot.emplace(session.engine(), *setup->autoplay);
        session.inputSystem().setSource(&*bot);
    }
    std::unique_ptr<OffscreenScreen> screen;
    if (!command.screenshot.empty()) {
        screen = OffscreenScreen::open(session.engine(), command.width, command.height, error);
        if (!screen) {
            std::fprintf(stderr, "scurry: cannot draw off-screen: %s\n", error.c_str());
            return kExitNoScreen;
        }
        screen->addCanvasSource(session.canvas());
    }

    RunSummary summary;
    summary.seed = command.seed;
    summary.watch = command.watch;
    summary.count = command.count;
    std::optional<ObjectTrace> trace;
    if (!command.trace.empty()) {
        trace.emplace(command.trace);
        summary.trace = &*trace;
    }
    // Lines not yet given a frame were written in this one.
    int frame = 0;
    // Once a picture cannot be written, the run saves no more.
    bool saving = true;
    auto savePicture = [&](const std::string& file) {
        if (saving && !screen->save(file, error)) {
            printErrorLine(error);
            summary.exitCode = kExitNoScreen;
            saving = false;
        }
    };
    auto noteLogFrames = [&] { summary.logFrames.resize(session.engine().log().lines().size(), frame); };
    if (session.start("Game")) {
        noteLogFrames();
        summary.frames = session.runFrames(command.frames, static_cast<float>(1.0 / command.fps), [&] {
            ++frame;
            noteLogFrames();
            if (trace) {
                trace->afterFrame(session.engine(), screen ? std::optional<Vec2>(session.input().screenSize())
                                                           : std::nullopt);
            }
            if (screen) {
                // Screenshots show the statistics overlay (F3 in a script) with the fixed frame time.
                session.canvas().frameStats().recordFrame(static_cast<float>(1.0 / command.fps),
                                                          screen->drawCalls());
                // Written as it is drawn: the run holds no picture but the one on the screen.
                if (inSeries(command, frame)) {
                    savePicture(seriesFile(command.screenshot, frame));
                }
            }
        });
    }
    if (screen) {
        summary.drawCalls = screen->drawCalls();
        savePicture(command.screenshot);
    }
    if (!session.engine().scene() || session.hasLoadFailures()) {
        summary.exitCode = kExitRefusedFile;
        std::fprintf(stderr, "scurry: the run stopped because a file could not be loaded (see above)\n");
    } else if (session.settings().failedWrites() > 0 && summary.exitCode == kExitOk) {
        summary.exitCode = kExitNoFolder;
        std::fprintf(stderr, "scurry: the game's progress could not be saved in %s (see above)\n",
                     printableText(session.settings().file().string()).c_str());
    }
    if (!writeReport(command.report, makeReport(session, summary))) {
        return summary.exitCode != kExitOk ? summary.exitCode : kExitNoFolder;
    }
    return summary.exitCode;
}

}  // namespace scurry
