// Any bytes as an input script (`--input`). An accepted script is played into a fresh Input frame by
// frame, as the headless run's input system plays it, through the canvas-aware source over the level
// scene, so events that name canvas elements are placed on the real start screen.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/canvas_scripted_input.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/quiet_session.h"
#include "session/game_session.h"

namespace {

using namespace scurry;

constexpr int kFrames = 240;
constexpr double kFrameSeconds = 1.0 / 60.0;

/// The level scene after its first frame, laid out; scripts only read it, so it serves every input.
struct Stage {
    fuzz::ScratchFolder data{"input-script"};
    GameSession session{fuzz::quietSession(SCURRY_ASSETS_DIR, data.path())};

    Stage() {
        if (!session.start("Game") || session.runFrames(1, static_cast<float>(kFrameSeconds)) != 1) {
            __builtin_trap();
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Stage stage;
    std::string error;
    auto parsed = ScriptedInput::parse(fuzz::asText(data, size), "input.json", error);
    if (!parsed) {
        return 0;
    }
    CanvasScriptedInput script(stage.session.engine(), std::move(*parsed));
    Input input;
    double time = 0.0;
    for (int frame = 0; frame < kFrames; ++frame) {
        time += kFrameSeconds;
        input.beginFrame();
        script.poll(input, time);
    }
    // However late its events, every time in a script is finite: a poll at the end of time plays them all.
    input.beginFrame();
    script.poll(input, std::numeric_limits<double>::max());
    if (!script.finished()) {
        __builtin_trap();
    }
    // Skipped element events leave warnings; the next input starts with an empty log.
    stage.session.engine().log().clear();
    return 0;
}
