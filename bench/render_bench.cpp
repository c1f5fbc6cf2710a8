// The cost of gathering a furnished scene into a frame's batches, which every drawn frame pays on
// the CPU before OpenGL sees anything; and of moving and gathering a particle effect's pieces.

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_components.h"
#include "engine/render/render_frame.h"

namespace scurry {
namespace {

// Only the build is timed. The engine runs no frame here, so the scene stays the same throughout
// and each iteration gathers identical content.
void BM_BuildFrame(benchmark::State& state) {
    Engine engine(1, false);
    Scene& scene = engine.createEmptyScene("bench");
    SceneObject& eye = scene.createObject("Camera");
    eye.transform().setPosition(Vec3(0, 10, -12));
    eye.transform().lookAt(Vec3(0));
    eye.addComponent<Camera>();
    scene.createObject("Sun").addComponent<DirectionalLight>();
    const Primitive shapes[] = {Primitive::Cube, Primitive::Sphere, Primitive::Capsule, Primitive::Cylinder};
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& piece = scene.createObject("Piece");
        // Rows of 20, one unit apart: piece 47 is column 7 of row 2, at x = -3 and z = -8. The
        // larger run of 400 fills 20 rows.
        piece.transform().setPosition(Vec3(float(i % 20) - 10.0f, 0.5f, float(i / 20) - 10.0f));
        piece.addComponent<MeshFilter>().setPrimitive(shapes[i % 4]);
        // Every tenth piece is half transparent, so the builder meets both opaque and see-through
        // materials. As shapes repeat every four, these pieces are cubes and capsules only.
        piece.addComponent<MeshRenderer>().material().color =
            Vec4(0.5f, 0.4f, 0.3f, i % 10 == 0 ? 0.5f : 1.0f);
    }
    // One builder serves all iterations, so anything it keeps between builds is reused as it would
    // be from frame to frame.
    RenderFrameBuilder builder;
    int calls = 0;
    for (auto _ : state) {
        calls = builder.build(scene, 540.0f / 960.0f).drawCalls();
        benchmark::DoNotOptimize(calls);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["draw_calls"] = calls;
}
BENCHMARK(BM_BuildFrame)->Arg(100)->Arg(400);

/// A scene whose one emitter keeps `count` tumbling pieces alive, after its first frame.
ParticleEmitter& confettiScene(Scene& scene, int count) {
    SceneObject& eye = scene.createObject("Camera");
    eye.transform().setPosition(Vec3(0, 3, -6));
    eye.transform().lookAt(Vec3(0, 1, 0));
    eye.addComponent<Camera>();
    ParticleEmitter& emitter = scene.createObject("Confetti").addComponent<ParticleEmitter>();
    ParticleSettings& s = emitter.settings();
    // The burst fills the emitter to its limit at once, and the zero rate below adds nothing
    // later.
    s.burst = s.maxParticles = count;
    s.rate = 0.0f;
    // Far longer than the run: 100000 s is six million frames at 60 a second. No piece dies while
    // being measured, so the count stays fixed.
    s.lifetime = {1.0e5f, 1.0e5f};
    s.speed = {1.0f, 4.0f};
    s.spread = 60.0f;
    s.gravity = 0.3f;
    s.drag = 2.5f;
    s.spin = {200.0f, 600.0f};
    s.shape = ParticleShape::Tumbling;
    return emitter;
}

void BM_SimulateParticles(benchmark::State& state) {
    Engine engine(1, false);
    ParticleEmitter& emitter =
        confettiScene(engine.createEmptyScene("bench"), static_cast<int>(state.range(0)));
    // Releases the burst before timing starts, so that the loop measures moving the pieces and not
    // creating them.
    engine.frame(1.0f / 60.0f);
    for (auto _ : state) {
        engine.frame(1.0f / 60.0f);
    }
    // The count is read once after the loop, which is right only because it does not change
    // between iterations.
    state.SetItemsProcessed(state.iterations() * emitter.particleCount());
}
BENCHMARK(BM_SimulateParticles)->Arg(1000);

void BM_BuildParticleFrame(benchmark::State& state) {
    Engine engine(1, false);
    Scene& scene = engine.createEmptyScene("bench");
    ParticleEmitter& emitter = confettiScene(scene, static_cast<int>(state.range(0)));
    // One frame gives the emitter its pieces. After that time stands still, so the loop times
    // gathering them without any simulation.
    engine.frame(1.0f / 60.0f);
    RenderFrameBuilder builder;
    int calls = 0;
    for (auto _ : state) {
        calls = builder.build(scene, 540.0f / 960.0f).drawCalls();
        benchmark::DoNotOptimize(calls);
    }
    state.SetItemsProcessed(state.iterations() * emitter.particleCount());
    state.counters["draw_calls"] = calls;
}
BENCHMARK(BM_BuildParticleFrame)->Arg(1000);

}  // namespace
}  // namespace scurry

BENCHMARK_MAIN();
