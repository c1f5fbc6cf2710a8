// Rebuilding the vision cone every frame allocates nothing once its lists have grown.

#include <gtest/gtest.h>

#include "tests/enemies/cat_scene.h"
#include "tests/support/count_allocations.h"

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

    const long before = test_support::allocations.load();
    sweep();
    sweep();
    EXPECT_EQ(test_support::allocations.load() - before, 0);
    EXPECT_GT(cone.viewMesh->vertices().size(), 92u) << "the sweep met the walls' edges";
}

}  // namespace
}  // namespace scurry::game
