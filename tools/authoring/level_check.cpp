#include "tools/authoring/level_check.h"

#include <algorithm>
#include <vector>

#include "engine/assets/resource_store.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/player/mouse_steering.h"
#include "game/route/direction.h"
#include "game/route/finish.h"
#include "session/game_session.h"
#include "session/level_list.h"
#include "tools/authoring/level_rules.h"
#include "tools/authoring/room_solids.h"
#include "tools/authoring/spawned_templates.h"

namespace scurry {

namespace {

/// The mouse's body (unit: m), which the floor's mesh is built for.
constexpr NavigationAgent kMouse{0.15f, 0.3f, 0.05f};
/// A walk that ends this near a goal across the floor reaches it (unit: m): well inside a target's
/// trigger, which is 0.9 m across.
constexpr float kReachTolerance = 0.3f;
/// Where a target is tested for solids: at the height of the mouse's middle (unit: m).
constexpr float kProbeHeight = 0.15f;

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : "; ") + part;
    }
    return text;
}

/// The route's rules: a mouse that can be steered, targets to visit and a finish that knows the route.
void checkRoute(const SceneObject* mouse, const game::Direction* route, const game::Finish* finish,
                std::vector<std::string>& problems) {
    if (!mouse) {
        problems.push_back("no mouse (an object named \"Hamster\")");
    } else if (!mouse->getComponent<game::MouseSteering>()) {
        problems.push_back("the mouse \"Hamster\" has no steering (PlayerController or ControlTwo)");
    }
    if (!route) {
        problems.push_back("no route (a Direction)");
    } else if (route->Targets.empty()) {
        problems.push_back("the route (Direction) lists no targets");
    } else {
        for (std::size_t i = 0; i < route->Targets.size(); ++i) {
            if (!route->Targets[i]) {
                problems.push_back("route target " + std::to_string(i + 1) + " is unset");
            }
        }
    }
    if (!finish) {
        problems.push_back("no finish (a Finish)");
    } else if (!finish->directionCls) {
        problems.push_back("the finish's directionCls names no route");
    }
}

/// Every target and the finish clear of solids and within the mouse's walk on the floor.
void checkReach(GameSession& session, const SceneObject& mouse, const game::Direction* route,
                const game::Finish* finish, std::vector<std::string>& problems) {
    const Scene& scene = *session.engine().scene();
    const RoomSolids solids(scene, &mouse);
    std::string error;
    const auto mesh =
        NavigationMesh::build(solidsOf(scene, std::cref(solids)), kMouse, error, floorBounds(scene));
    if (!mesh) {
        problems.push_back("no floor for the mouse: " + error);
        return;
    }
    const Vec3 start = mouse.transform().position();
    if (mesh->findPath(start, start).empty()) {
        problems.push_back("the mouse stands off the floor it could walk on");
        return;
    }
    std::vector<std::pair<const SceneObject*, std::string>> goals;
    if (route) {
        for (const Ref<SceneObject>& target : route->Targets) {
            if (target) {
                goals.emplace_back(target.get(), target->name());
            }
        }
    }
    if (finish) {
        goals.emplace_back(&finish->object(), "the finish");
    }
    for (const auto& [goal, label] : goals) {
        const Vec3 at = goal->transform().position();
        if (const Collider* wall = solidAround(session, solids, at, kProbeHeight)) {
            problems.push_back(label + " sits inside " + wall->object().path());
        } else if (!mesh->reaches(start, at, kReachTolerance)) {
            problems.push_back(label + " is out of the mouse's reach on the floor");
        }
    }
}

/// The line for a template that is no level or yard: parts are made into levels, never played alone.
LevelVerdict partVerdict(const std::string& name) {
    return {false, name +
                       ": a part template, not a level (Level<n>) or a yard (a name ending in \" Yard\"); "
                       "there is nothing to play"};
}

}  // namespace

LevelVerdict checkLevel(SessionOptions options, const std::string& name) {
    const TemplateKind kind = templateKind(name);
    if (kind == TemplateKind::Part) {
        return partVerdict(name);
    }
    options.level = name;
    options.echoLog = false;
    GameSession session(options);
    // One frame: the level scene's loader makes the level before it, and the level starts in it.
    if (session.start("Game")) {
        session.runFrames(1, 1.0f / 60.0f);
        // What the level makes later as it plays is read now, so that a refused one fails the check.
        readTemplatesMadeInPlay(session.resources(), "Game", name);
    }
    if (session.hasLoadFailures() || !session.resources().failures().empty() || !session.engine().scene()) {
        const auto& failures = session.resources().failures();
        std::string why = failures.empty() ? "the level scene could not be loaded" : failures.front();
        // One line per template: the reader's lines run on.
        std::replace(why.begin(), why.end(), '\n', ' ');
        return {false, name + ": refused: " + why};
    }
    const Scene& scene = *session.engine().scene();
    const SceneObject* level = scene.find(name);
    if (!level) {
        return {false, name + ": the level scene did not load it"};
    }
    const auto routes = level->getComponentsInChildren<game::Direction>(true);
    const auto finishes = level->getComponentsInChildren<game::Finish>(true);
    const game::Direction* route = routes.empty() ? nullptr : routes.front();
    const game::Finish* finish = finishes.empty() ? nullptr : finishes.front();
    std::vector<std::string> problems;
    checkHinges(*level, problems);
    if (kind == TemplateKind::Yard && !route && !finish) {
        // A yard holds one mechanic to try; it has no route or finish by design.
        if (!problems.empty()) {
            return {false, name + ": " + joined(problems)};
        }
        return {true, name + ": ok (a yard without a route or finish: nothing to reach)"};
    }
    const SceneObject* mouse = nullptr;
    for (const Transform* child : level->transform().children()) {
        if (child->object().name() == "Hamster") {
            mouse = &child->object();
            break;
        }
    }
    checkRoute(mouse, route, finish, problems);
    if (route) {
        checkTargets(*route, problems);
    }
    if (mouse) {
        const std::size_t before = problems.size();
        checkMouse(session, *mouse, problems);
        // A mouse that cannot play walks nowhere: its reach would only repeat why.
        if (problems.size() == before) {
            checkReach(session, *mouse, route, finish, problems);
        }
    }
    if (!problems.empty()) {
        return {false, name + ": " + joined(problems)};
    }
    const std::size_t targets = route->Targets.size();
    return {true, name + ": ok (" + std::to_string(targets) + (targets == 1 ? " target" : " targets") +
                      " and the finish within the mouse's reach)"};
}

}  // namespace scurry
