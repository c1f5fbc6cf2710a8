// What the level scene's canvas costs each frame on the CPU: laying it out and handing out the pointer
// (every frame, headless too), and painting it into the draw list (drawn frames only).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "session/game_session.h"

namespace scurry {
namespace {

/// The shipped level scene, one frame in, with every panel shown so all of it is laid out and painted.
class LevelCanvas {
public:
    LevelCanvas() {
        session.input().setScreenSize(Vec2(1080.0f, 1920.0f));
        session.start("Game");
        session.runFrames(1, 1.0f / 60.0f);
        Scene& scene = *session.engine().scene();
        for (const char* name : {"Fail Panel", "Success Panel", "Start Button"}) {
            if (SceneObject* object = scene.find(name, true)) {
                object->setActive(true);
            }
        }
        session.runFrames(1, 1.0f / 60.0f);
    }

    GameSession session{SessionOptions{SCURRY_SOURCE_DIR "/assets",
                                       std::filesystem::temp_directory_path() / "scurry-canvas-bench",
                                       1,
                                       false,
                                       {}}};
};

void BM_CanvasLayoutAndPointer(benchmark::State& state) {
    LevelCanvas level;
    CanvasSystem& canvas = level.session.canvas();
    for (auto _ : state) {
        canvas.pollInput();
        canvas.afterLateUpdate();
    }
}
BENCHMARK(BM_CanvasLayoutAndPointer);

void BM_CanvasPaint(benchmark::State& state) {
    LevelCanvas level;
    CanvasSystem& canvas = level.session.canvas();
    std::size_t quads = 0;
    for (auto _ : state) {
        quads = canvas.buildCanvas(1080, 1920).vertices().size() / 4;
        benchmark::DoNotOptimize(quads);
    }
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["batches"] = static_cast<double>(canvas.buildCanvas(1080, 1920).batches().size());
}
BENCHMARK(BM_CanvasPaint);

}  // namespace
}  // namespace scurry

BENCHMARK_MAIN();
