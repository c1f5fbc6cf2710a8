#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/navigation.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/cat_control.h"
#include "game/enemies/field_of_view.h"
#include "game/route/direction.h"
#include "game/route/finish.h"

namespace scurry {

namespace {

/// The mouse's body (unit: m), which the floor's mesh is built for.
constexpr NavigationAgent kMouse{0.15f, 0.3f, 0.05f};
/// A corner this near across the floor is passed (unit: m).
constexpr float kCornerReached = 0.25f;
/// Further than this from the stretch being walked, the mouse has strayed and the walk is planned
/// again (unit: m).
constexpr float kStrayDistance = 0.5f;
/// A goal that moved this far since the walk was planned gets a new walk (unit: m).
constexpr float kGoalMoved = 0.3f;
/// Walks are planned again this often all the same, as furniture moves; the cat moves all the time
/// (unit: s).
constexpr double kReplanWin = 1.0;
constexpr double kReplanLose = 0.25;
/// Held for this long, the mouse must have got this far or the walk is planned again (unit: s, m).
constexpr double kProgressPeriod = 1.0;
constexpr float kProgressDistance = 0.1f;
/// The longest wait for a cone to move off the walk (unit: s): a cat that stares at the way must be
/// run past.
constexpr double kLongestWait = 4.0;
/// How far ahead along the walk a cone makes the mouse wait, and the room kept from a cone's edge
/// (unit: m).
constexpr float kLookAhead = 1.2f;
constexpr float kConeMargin = 0.6f;
/// How long after a tap on the start button it is tapped again if it is still there (unit: s).
constexpr double kTapAgain = 1.0;

Vec2 flat(Vec3 v) {
    return Vec2(v.x, v.z);
}

float flatDistance(Vec3 a, Vec3 b) {
    return glm::length(flat(a) - flat(b));
}

/// The distance across the floor from `p` to the stretch from `a` to `b` (unit: m).
float distanceToStretch(Vec3 p, Vec3 a, Vec3 b) {
    const Vec2 ab = flat(b) - flat(a);
    const float length2 = glm::dot(ab, ab);
    const float along =
        length2 > 0.0f ? std::clamp(glm::dot(flat(p) - flat(a), ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(flat(p) - (flat(a) + along * ab));
}

/// A cat's cone as a player sees it drawn on the floor.
struct Cone {
    Vec3 eye{0.0f};
    /// The cat's facing (unit: degrees about y).
    float heading = 0.0f;
    float radius = 0.0f;
    /// Full width (unit: degrees).
    float angle = 0.0f;
    /// The cat itself.
    Vec3 cat{0.0f};

    /// Whether `p` lies in the cone grown by `margin` (unit: m), or that near the cat.
    bool covers(Vec3 p, float margin) const {
        if (flatDistance(p, cat) < margin) {
            return true;
        }
        const Vec2 to = flat(p) - flat(eye);
        const float distance = glm::length(to);
        if (distance < margin) {
            return true;
        }
        if (distance > radius + margin) {
            return false;
        }
        const Vec2 facing = flat(headingDirection(heading));
        const float off = glm::degrees(std::acos(std::clamp(glm::dot(to / distance, facing), -1.0f, 1.0f)));
        // The margin at the side, as an angle at this distance.
        return off < 0.5f * angle + glm::degrees(std::atan2(margin, distance));
    }
};

std::vector<Cone> conesOf(const Scene& scene) {
    std::vector<Cone> cones;
    for (const auto& object : scene.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) {
            continue;
        }
        const auto* sight = object->getComponent<game::FieldOfView>();
        const Transform* parent = object->transform().parent();
        if (!sight || !parent || !parent->object().getComponent<game::CatControl>()) {
            continue;
        }
        cones.push_back(Cone{object->transform().position(), object->transform().eulerAngles().y,
                             sight->viewRadius, sight->viewAngle, parent->position()});
    }
    return cones;
}

bool inAnyCone(const std::vector<Cone>& cones, Vec3 p, float margin) {
    return std::any_of(cones.begin(), cones.end(), [&](const Cone& cone) { return cone.covers(p, margin); });
}

const SceneObject* activeNamed(const Scene& scene, std::string_view name) {
    for (const auto& object : scene.objects()) {
        if (object->name() == name && !object->isDestroyed() && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

/// Where the mouse is to go now: the route's current target (the one shown, whose trigger still
/// counts), or the finish once the route is done.
std::optional<Vec3> winningGoal(const Scene& scene) {
    if (const auto* route = scene.findObjectOfType<game::Direction>()) {
        for (const Ref<SceneObject>& target : route->Targets) {
            const SceneObject* at = target.get();
            if (!at || at->isDestroyed() || !at->activeInHierarchy()) {
                continue;
            }
            const auto* trigger = at->getComponent<Collider>();
            if (!trigger || trigger->enabled()) {
                return at->transform().position();
            }
        }
    }
    if (const auto* finish = scene.findObjectOfType<game::Finish>()) {
        return finish->object().transform().position();
    }
    return std::nullopt;
}

/// The nearest cat, for a run that is to lose.
std::optional<Vec3> losingGoal(const Scene& scene, Vec3 mouse) {
    std::optional<Vec3> nearest;
    for (const Cone& cone : conesOf(scene)) {
        if (!nearest || flatDistance(cone.cat, mouse) < flatDistance(*nearest, mouse)) {
            nearest = cone.cat;
        }
    }
    return nearest;
}

}  // namespace

AutoplayInput::AutoplayInput(Engine& engine, AutoplayGoal goal) : engine_(engine), goal_(goal) {}

AutoplayInput::~AutoplayInput() = default;

void AutoplayInput::poll(Input& input, double time) {
    const Scene* scene = engine_.scene();
    if (!scene) {
        letGo(input);
        return;
    }
    if (const SceneObject* button = activeNamed(*scene, "Start Button")) {
        // The start screen: the finger comes off the stick, then taps.
        if (finger_) {
            letGo(input);
        } else if (const auto* rect = button->getComponent<RectTransform>();
                   rect && (!lastTap_ || time - *lastTap_ >= kTapAgain)) {
            input.pressPointer(rect->screenCenter());
            input.releasePointer(rect->screenCenter());
            lastTap_ = time;
        }
        return;
    }
    steer(*scene, input, time);
}

void AutoplayInput::steer(const Scene& scene, Input& input, double time) {
    const SceneObject* mouse = activeNamed(scene, "Hamster");
    const Vec3 at = mouse ? mouse->transform().position() : Vec3(0.0f);
    const std::optional<Vec3> goal = !mouse                       ? std::nullopt
                                     : goal_ == AutoplayGoal::Win ? winningGoal(scene)
                                                                  : losingGoal(scene, at);
    if (!goal) {
        letGo(input);
        return;
    }

    const double replanEvery = goal_ == AutoplayGoal::Win ? kReplanWin : kReplanLose;
    bool replan =
        !plannedGoal_ || flatDistance(*goal, *plannedGoal_) > kGoalMoved || time - plannedAt_ >= replanEvery;
    while (!replan && corner_ < path_.size() && flatDistance(at, path_[corner_]) < kCornerReached) {
        ++corner_;
    }
    if (!replan && corner_ > 0 && corner_ < path_.size() &&
        distanceToStretch(at, path_[corner_ - 1], path_[corner_]) > kStrayDistance) {
        replan = true;
    }
    if (finger_ && time - lastCheck_ >= kProgressPeriod) {
        replan = replan || flatDistance(at, lastCheckPosition_) < kProgressDistance;
        lastCheck_ = time;
        lastCheckPosition_ = at;
    }
    if (replan) {
        plan(scene, at, *goal, time);
        while (corner_ < path_.size() && flatDistance(at, path_[corner_]) < kCornerReached) {
            ++corner_;
        }
    }
    // Past the walk's last corner (or without a walk), straight at the goal.
    const Vec3 next = corner_ < path_.size() ? path_[corner_] : *goal;
    const Vec2 heading = normalizedOrZero(flat(next) - flat(at));
    if (heading == Vec2(0.0f)) {
        letGo(input);
        return;
    }

    if (goal_ == AutoplayGoal::Win) {
        const std::vector<Cone> cones = conesOf(scene);
        const float ahead = std::min(kLookAhead, flatDistance(next, at));
        const Vec3 soon = at + Vec3(heading.x, 0.0f, heading.y) * ahead;
        // Already seen, the mouse runs on; otherwise it waits for a cone to leave the way, a while.
        const bool danger = !inAnyCone(cones, at, kConeMargin) &&
                            (inAnyCone(cones, soon, kConeMargin) || inAnyCone(cones, next, kConeMargin));
        if (danger) {
            if (waitingSince_ < 0.0) {
                waitingSince_ = time;
            }
            if (time - waitingSince_ < kLongestWait) {
                letGo(input);
                return;
            }
        } else {
            waitingSince_ = -1.0;
        }
    }

    const Vec2 screen = input.screenSize();
    if (!finger_) {
        // The lower middle of the screen, where the stick catches a finger.
        finger_ = Vec2(0.5f * screen.x, 0.25f * screen.y);
        input.pressPointer(*finger_);
        // The drag starts in the next frame, as a finger's would.
        lastCheck_ = time;
        lastCheckPosition_ = at;
        return;
    }
    // The stick's screen x and y steer the world's x and z.
    input.movePointer(*finger_ + heading * (kDragShare * screen.x));
}

void AutoplayInput::plan(const Scene& scene, Vec3 from, Vec3 goal, double time) {
    const SceneObject* mouse = activeNamed(scene, "Hamster");
    const std::optional<int> obstacle = scene.layers().find("Obstacle");
    // What stands in the way: fixed colliders and furniture where it stands now; not the mouse, not
    // what walks.
    const auto solid = [&](const Collider& collider) {
        if (mouse && collider.object().transform().isChildOf(mouse->transform())) {
            return false;
        }
        const Rigidbody* body = collider.attachedRigidbody();
        return !body || (obstacle && body->object().layer() == *obstacle);
    };
    std::string error;
    mesh_ = NavigationMesh::fromScene(scene, solid, kMouse, error);
    path_ = mesh_ ? mesh_->findPath(from, goal) : std::vector<Vec3>{};
    corner_ = path_.empty() ? 0 : 1;
    plannedGoal_ = goal;
    plannedAt_ = time;
}

void AutoplayInput::letGo(Input& input) {
    if (finger_) {
        input.releasePointer(*finger_);
        finger_.reset();
    }
}

}  // namespace scurry
