// The cost of the engine's frame loop and of building a level from its file.

#include <benchmark/benchmark.h>

#include "engine/assets/instantiate.h"
#include "engine/assets/scene_file.h"
#include "engine/core/engine.h"
#include "engine/core/routine.h"

namespace scurry {
namespace {

/// Spins an object a little each frame and keeps a routine waiting, like a typical prop.
class Spinner : public Component {
public:
    // The sign is the direction of turning; pulse() flips it while update() reads it each frame.
    float degreesPerSecond = 30.0f;

    void start() override { pulse(); }
    void update() override {
        // Scaled by the frame's time, so 30 degrees a second turns half a degree in a frame of
        // 1/60 s.
        transform().rotate(Vec3(0, 1, 0), degreesPerSecond * engine().time().deltaTime);
    }
    // Never finishes by itself. At 30 degrees a second the object swings about 15 degrees one way,
    // then back.
    Routine pulse() {
        for (;;) {
            co_await seconds(0.5f);
            degreesPerSecond = -degreesPerSecond;
        }
    }
};

void BM_FrameWithSpinningObjects(benchmark::State& state) {
    Engine engine(1, false);
    Scene& scene = engine.createEmptyScene("bench");
    for (int i = 0; i < state.range(0); ++i) {
        scene.createObject("spinner").addComponent<Spinner>();
    }
    // Run before timing, so that the work of a first frame stays out of the figure.
    engine.frame(1 / 60.0f);
    for (auto _ : state) {
        engine.frame(1 / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithSpinningObjects)->Arg(100)->Arg(1000);

void BM_ReadAndInstantiateLevelTemplate(benchmark::State& state) {
    // The type must be registered under the name the text uses, or the reader could not match it
    // to a component.
    ComponentRegistry registry;
    registry.add<Spinner>("Spinner", "Bench")
        .field("degreesPerSecond", &Spinner::degreesPerSecond, "turn rate");
    std::string text = R"({"object": {"name": "Level", "children": [)";
    for (int i = 0; i < state.range(0); ++i) {
        // The comma goes before every prop but the first, which keeps the array valid JSON.
        text +=
            std::string(i ? "," : "") + R"({"name": "Prop)" + std::to_string(i) +
            R"(", "position": [1, 0, 2], "rotation": [0, 45, 0], "components": [{"type": "Spinner", "degreesPerSecond": 10}]})";
    }
    text += "]}}";
    SceneFileReader reader{registry, {}};
    Engine engine(1, false);
    // Each iteration parses the same text again and instantiates it in a new empty scene, so both
    // costs, and that of making the scene, are in the figure.
    for (auto _ : state) {
        std::vector<LoadError> errors;
        auto description = reader.parse(text, "bench.json", "Level", SceneFileKind::Template, errors);
        Scene& scene = engine.createEmptyScene("bench");
        benchmark::DoNotOptimize(instantiate(*description, scene));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadAndInstantiateLevelTemplate)->Arg(50)->Arg(500);

}  // namespace
}  // namespace scurry

BENCHMARK_MAIN();
