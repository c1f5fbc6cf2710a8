// Physics costs: rays in a furnished room (the vision cones cast about a hundred a frame each), through
// the fast path and through Bullet's own ray test, and one physics step with many moving bodies.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "tests/support/furnished_room.h"
#include "tests/support/physics_scene.h"

namespace scurry {
namespace {

using test_support::PhysicsScene;

using test_support::RoomRay;
using test_support::roomRays;

// The flag picks the ray test at compile time, so the two variants differ only in the call being
// timed. The benchmark argument is the ray's greatest length.
template <bool kThroughBullet>
void BM_RaycastInFurnishedRoom(benchmark::State& state) {
    PhysicsScene world;
    test_support::furnishRoom(world);
    world.steps(1);
    const float length = static_cast<float>(state.range(0));
    const std::vector<RoomRay> rays = roomRays(world.physics(), 1024);
    std::size_t next = 0;
    std::int64_t hits = 0;
    for (auto _ : state) {
        // The 1024 rays are made before timing and used in turn, starting again from the first, so
        // that the figure averages over many directions rather than one lucky ray.
        const RoomRay& ray = rays[next++ % rays.size()];
        RaycastHit hit;
        const bool met = kThroughBullet
                             ? world.physics().raycastThroughBullet(ray.origin, ray.direction, hit, length)
                             : world.physics().raycast(ray.origin, ray.direction, hit, length);
        hits += met ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    // The share of rays that met something, from 0 to 1. It gives the timing its context, since
    // hits and misses may cost different amounts.
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK_TEMPLATE(BM_RaycastInFurnishedRoom, false)->Name("Raycast/fast")->Arg(2)->Arg(10);
BENCHMARK_TEMPLATE(BM_RaycastInFurnishedRoom, true)->Name("Raycast/bullet")->Arg(2)->Arg(10);

// Only the origins of the prepared rays are used, as centres of spheres with a radius of 3.
void BM_SphereOverlapInFurnishedRoom(benchmark::State& state) {
    PhysicsScene world;
    test_support::furnishRoom(world);
    world.steps(1);
    const std::vector<RoomRay> rays = roomRays(world.physics(), 256);
    // Kept outside the loop so that its storage can be reused from one query to the next.
    std::vector<Collider*> found;
    std::size_t next = 0;
    for (auto _ : state) {
        world.physics().overlapSphere(rays[next++ % rays.size()].origin, 3.0f, found,
                                      LayerMask::everything());
        benchmark::DoNotOptimize(found.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SphereOverlapInFurnishedRoom);

/// One physics step while `range(0)` balls fall into a walled pit and pile up: every body awake.
void BM_PhysicsStep(benchmark::State& state) {
    // The reported time of one iteration covers this many steps, not a single one.
    constexpr int kStepsPerRun = 50;
    const int count = static_cast<int>(state.range(0));
    // Every iteration builds a new world, because balls left from the last one would already have
    // fallen. Building and destroying it happen with the timer paused.
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<PhysicsScene>();
        world->box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
        // The smallest square grid that holds all the balls: 10 balls give a side of 4, 100 give
        // 10 and 1000 give 32.
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        for (int i = 0; i < count; ++i) {
            // Columns and rows are 1.2 apart and roughly centred on the origin, while heights
            // cycle through seven levels from 1.0 to 2.8.
            const Vec3 at(1.2f * float(i % side - side / 2), 1.0f + 0.3f * float(i % 7),
                          1.2f * float(i / side - side / 2));
            // Sideways speeds come from the index, not from chance, so every iteration starts from
            // the same state.
            world->ball("Ball", at).setVelocity(Vec3(float(i % 3) - 1.0f, 0, float(i % 5) - 2.0f));
        }
        // The first step of a new world is left out of the timing.
        world->steps(1);
        state.ResumeTiming();
        world->steps(kStepsPerRun);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    // This counter kind multiplies by the iterations and divides by the time, giving steps a
    // second: 50 steps in 0.1 s show as 500.
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(kStepsPerRun), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PhysicsStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace scurry

BENCHMARK_MAIN();
