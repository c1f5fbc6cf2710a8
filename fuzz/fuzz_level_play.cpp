// A level played: the shipped assets with templates/Level1.json replaced by the input, played headless
// for 240 frames at 1/60 s by a random finger seeded from the input (fuzz/random_finger.h). After every
// frame every simulated body's position and velocity must be numbers, and the body must stay in the
// level: never more than 1 m below the top of its floor, and never more than 30 m out past its floors
// and walls seen from above (levelFloorArea), once it was among them. A body the file puts elsewhere is
// held only to the first rule while it stays there.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/quiet_session.h"
#include "fuzz/random_finger.h"
#include "game/common/level_floor.h"
#include "session/game_session.h"

namespace {

using namespace scurry;

constexpr int kFrames = 240;
constexpr float kFrameTime = 1.0f / 60.0f;
/// How far below the top of the floor a body's origin may go (unit: m): the floors are 0.2 m thick.
constexpr float kBelowTheFloor = 1.0f;
/// How far out past the floors and walls a body may go (unit: m): a projectile fired over a wall or a
/// figure flung from a pad may land beyond them, but no throw of the game's reaches this far.
constexpr float kOutside = 30.0f;

struct Workspace {
    fuzz::ScratchFolder scratch{"level-play"};
    std::filesystem::path assets = scratch.path() / "assets";
    std::filesystem::path data = scratch.path() / "data";

    Workspace() {
        std::filesystem::copy(SCURRY_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    }
};

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Where a body may be: above the floor, and among its floors and walls.
struct LevelBox {
    FloorArea area;
    FloorRect extent;

    bool above(Vec3 p) const { return area.empty() || p.y >= area.height - kBelowTheFloor; }
    bool among(Vec3 p) const {
        return area.empty() || (p.x >= extent.min.x - kOutside && p.x <= extent.max.x + kOutside &&
                                p.z >= extent.min.y - kOutside && p.z <= extent.max.y + kOutside);
    }
};

/// Counts the scenes loaded: each reload makes a level anew.
struct SceneLoads : EngineSystem {
    int count = 0;
    void sceneLoaded(Scene& /*scene*/) override { ++count; }
};

/// Where a body was first seen: which of the rules it is held to.
struct FirstSeen {
    bool above = false;
    bool among = false;
};

[[noreturn]] void fault(const SceneObject& object, const Rigidbody& body, int frame, std::string_view what) {
    const Vec3 p = object.transform().position();
    const Vec3 v = body.velocity();
    std::fprintf(stderr, "fuzz_level_play: frame %d: %s at (%g, %g, %g), moving (%g, %g, %g): %.*s\n", frame,
                 object.path().c_str(), static_cast<double>(p.x), static_cast<double>(p.y),
                 static_cast<double>(p.z), static_cast<double>(v.x), static_cast<double>(v.y),
                 static_cast<double>(v.z), static_cast<int>(what.size()), what.data());
    __builtin_trap();
}

/// Every simulated body against the rules it is held to; `seen` keeps each body's first place.
void checkBodies(const Scene& scene, const LevelBox& level, int frame,
                 std::map<const SceneObject*, FirstSeen>& seen) {
    std::map<const SceneObject*, FirstSeen> now;
    for (const auto& object : scene.objects()) {
        const Rigidbody* body = object->isDestroyed() ? nullptr : object->getComponent<Rigidbody>();
        if (!body || !body->isSimulated()) {
            continue;
        }
        const Vec3 at = object->transform().position();
        if (!finite(at) || !finite(body->velocity())) {
            fault(*object, *body, frame, "not a number");
        }
        const auto earlier = seen.find(object.get());
        const FirstSeen first =
            earlier != seen.end() ? earlier->second : FirstSeen{level.above(at), level.among(at)};
        if (first.above && !level.above(at)) {
            fault(*object, *body, frame, "fell under the floor");
        }
        if (first.among && !level.among(at)) {
            fault(*object, *body, frame, "left the level");
        }
        now.emplace(object.get(), first);
    }
    seen = std::move(now);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Workspace workspace;
    const std::string_view text = fuzz::asText(data, size);
    fuzz::writeFile(workspace.assets / "templates" / "Level1.json", text);
    fuzz::emptyFolder(workspace.data);

    SceneLoads loads;
    GameSession session(fuzz::quietSession(workspace.assets, workspace.data));
    session.engine().addSystem(loads, SystemOrder::render);
    fuzz::RandomFinger finger(session.engine(),
                              static_cast<std::uint32_t>(std::hash<std::string_view>{}(text)));
    session.inputSystem().setSource(&finger);
    if (!session.start("Game") || session.hasLoadFailures()) {
        return 0;
    }
    LevelBox level;
    int played = 0;
    std::map<const SceneObject*, FirstSeen> seen;
    int frame = 0;
    session.runFrames(kFrames, kFrameTime, [&] {
        ++frame;
        const Scene* scene = session.engine().scene();
        if (!scene || session.hasLoadFailures()) {
            return;
        }
        // A level is made in its scene's first frame, at the start and after each reload.
        if (loads.count != played) {
            played = loads.count;
            level.area = game::levelFloorArea(*scene);
            level.extent = level.area.empty() ? FloorRect{} : level.area.extent();
            seen.clear();
        }
        checkBodies(*scene, level, frame, seen);
    });
    return 0;
}
