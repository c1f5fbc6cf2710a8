// What the cat costs a frame: one vision cone redrawn in a furnished room, at three ray densities and
// two depths of edge refinement, and a whole headless frame of Level1 in play (every component,
// physics, the cat and its cone).

#include <benchmark/benchmark.h>

#include "game/enemies/cat_control.h"
#include "game/enemies/field_of_view.h"
#include "game/game_flow/globals.h"
#include "session/game_session.h"
#include "tests/support/cat_scene.h"
#include "tests/support/furnished_room.h"
#include "tests/support/temp_folder.h"

namespace scurry::game {
namespace {

/// args: meshResolution × 10, edgeResolveIterations.
void BM_DrawFieldOfViewInFurnishedRoom(benchmark::State& state) {
    CatScene room;
    test_support::furnishRoom(room);
    for (const auto& object : room.scene().objects()) {
        if (object->name().rfind("Piece", 0) == 0 || object->name().find("Wall") != std::string::npos) {
            object->setLayer(kObstacleLayer);
        }
    }
    FieldOfView& cone = room.makeCone(nullptr, Vec3(0.0f, 0.3f, 0.0f));
    cone.viewRadius = 6.0f;
    cone.drawAngle = 90.0f;
    cone.meshResolution = static_cast<float>(state.range(0)) / 10.0f;
    cone.edgeResolveIterations = static_cast<int>(state.range(1));
    room.frames(1);
    // Turning on the spot, as a patrolling cat does, so that the fan meets different furniture.
    int heading = 0;
    long rays = 0;
    for (auto _ : state) {
        cone.transform().setEulerAngles(Vec3(0.0f, static_cast<float>(heading), 0.0f));
        heading = (heading + 7) % 360;
        cone.DrawFieldOfView();
        rays += cone.raysLastDrawn();
    }
    state.counters["rays_per_frame"] = static_cast<double>(rays) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawFieldOfViewInFurnishedRoom)
    ->ArgsProduct({{5, 10, 20}, {4, 8}})
    ->ArgNames({"res_x10", "edge_iterations"})
    ->Unit(benchmark::kMicrosecond);

void BM_Level1FrameInPlay(benchmark::State& state) {
    test_support::TempFolder data;
    GameSession session(SessionOptions{SCURRY_SOURCE_DIR "/assets", data.path(), 1, false, {}});
    session.start("Game");
    session.runFrames(2, 1.0f / 60.0f);
    Globals& globals = session.globals();
    globals.startActive = true;
    globals.isGameActive = true;
    globals.playerControlActive = true;
    session.runFrames(60, 1.0f / 60.0f);
    auto* cone = session.engine().scene()->findObjectOfType<FieldOfView>();
    auto* cat = session.engine().scene()->findObjectOfType<CatControl>();
    if (state.range(0) == 0 && cone && cat) {
        // The same level without its cat, to tell what one cat costs.
        cone->setEnabled(false);
        cat->setEnabled(false);
        cone = nullptr;
    }
    long rays = 0;
    for (auto _ : state) {
        session.engine().frame(1.0f / 60.0f);
        rays += cone ? cone->raysLastDrawn() : 0;
    }
    state.counters["cone_rays_per_frame"] =
        static_cast<double>(rays) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Level1FrameInPlay)->ArgName("cats")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace scurry::game

BENCHMARK_MAIN();
