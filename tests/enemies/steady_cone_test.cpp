// Rebuilding the vision cone every frame allocates nothing once its lists have grown.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/enemies/cat_scene.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Counts every allocation this test program makes.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
// The replacement new takes its memory from malloc, so free is the right release; optimising GCC
// inlines these into library code and then takes free for a mismatch with new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace scurry::game {
namespace {

TEST(SteadyCone, RedrawingTheConeAmongWallsAllocatesNothing) {
    CatScene room;
    FieldOfView& cone = room.makeCone();
    cone.edgeResolveIterations = 8;
    room.wall(Vec3(2.5f, 0.3f, 2.1f), Vec3(4.0f, 1.0f, 0.2f));
    room.wall(Vec3(-2.0f, 0.3f, -1.0f), Vec3(0.3f, 1.0f, 3.0f));
    room.box("Crate", Vec3(1.0f, 0.3f, -2.5f), Vec3(0.6f, 0.6f, 0.6f)).object().setLayer(kObstacleLayer);
    room.frames(1);
    auto sweep = [&] {
        for (int heading = 0; heading < 360; heading += 15) {
            cone.transform().setEulerAngles(Vec3(0.0f, static_cast<float>(heading), 0.0f));
            cone.DrawFieldOfView();
        }
    };
    sweep();  // the lists grow to the largest fan once

    const long before = allocations.load();
    sweep();
    sweep();
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(cone.viewMesh->vertices().size(), 92u) << "the sweep met the walls' edges";
}

}  // namespace
}  // namespace scurry::game
