#include "tools/authoring/autoplay.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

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
#include "tools/authoring/room_solids.h"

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
/// The room kept from a cone's edge, and the nearness to it that counts as seen (unit: m).
constexpr float kConeMargin = 0.6f;
constexpr float kSeenMargin = 0.2f;
/// The walk keeps this far from a cat whichever way it faces (unit: m).
constexpr float kKeepAway = 2.0f;
/// How far ahead the walk is checked against the cones as they move, in steps (unit: s).
constexpr float kLookAheadTime = 1.5f;
constexpr float kStepAhead = 0.25f;
/// A cone that will cover the mouse this soon makes it run (unit: s).
constexpr float kComingIn = 1.0f;
/// About how fast the mouse runs (unit: m/s).
constexpr float kMouseSpeed = 3.0f;
/// How far the runs from the cat aim: a near ring and a far one, which reaches through a gate into the
/// next room (unit: m).
constexpr float kFleeDistances[] = {3.0f, 6.0f};
/// Ways tried on each ring when running from a cat, and the weight of running straight away in choosing
/// one (unit: s per unit of cosine).
constexpr int kFleeWays = 16;
constexpr float kAwayPull = 0.5f;
/// The cat's body, for the floor it can walk: longer and taller than the mouse, so that it cannot pass
/// under a pet gate (unit: m).
constexpr NavigationAgent kCat{0.25f, 0.45f, 0.05f};
/// A place the cat's walk ends further than this from counts as out of its reach, and the lead it then
/// gives the mouse (unit: m, s).
constexpr float kCatReaches = 0.3f;
constexpr float kOutOfReachLead = 10.0f;
/// The meshes the runs are tried on are rebuilt this often while the mouse runs, as furniture moves
/// (unit: s).
constexpr double kFleeMeshAge = 1.0;
/// The most a run may lean towards the cat, as the cosine from straight away: a little, so that a
/// mouse in a corner can slip out along a wall.
constexpr float kFleeSideways = -0.3f;
/// About how fast a cat chases (unit: m/s).
constexpr float kCatChase = 2.6f;
/// The boxes the walk goes round: half the side of the one on a cat, the share of a cone's far
/// half-width that the one on the cone covers, and half their height (unit: m).
constexpr float kCatGuard = 1.0f;
constexpr float kConeGuardShare = 0.6f;
constexpr float kGuardHeight = 2.0f;
/// Cats' paces are measured over this long (unit: s).
constexpr double kPacePeriod = 0.2;
/// How long after a tap on the start button it is tapped again if it is still there (unit: s).
constexpr double kTapAgain = 1.0;

Vec2 flat(Vec3 v) {
    return Vec2(v.x, v.z);
}

float flatDistance(Vec3 a, Vec3 b) {
    return glm::length(flat(a) - flat(b));
}

/// How long a walk is across the floor (unit: m).
float walkLength(const std::vector<Vec3>& walk) {
    float length = 0.0f;
    for (std::size_t i = 1; i < walk.size(); ++i) {
        length += flatDistance(walk[i - 1], walk[i]);
    }
    return length;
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

/// What the bot sees: where the mouse is, and where it is to go.
struct Sight {
    Vec3 at{0.0f};
    Vec3 goal{0.0f};
};

/// Nothing without a mouse, or with nowhere for it to go.
std::optional<Sight> look(const Scene& scene, AutoplayGoal playsFor) {
    const SceneObject* mouse = activeNamed(scene, "Hamster");
    if (!mouse) {
        return std::nullopt;
    }
    const Vec3 at = mouse->transform().position();
    const std::optional<Vec3> goal =
        playsFor == AutoplayGoal::Win ? winningGoal(scene) : losingGoal(scene, at);
    if (!goal) {
        return std::nullopt;
    }
    return Sight{at, *goal};
}

/// What the cones mean for the mouse: a cat to run from, and whether the way ahead is crossed.
struct Danger {
    std::optional<Vec3> chaser;
    bool blocked = false;
};

/// Each cone weighed, for a mouse at `at` heading for `next`, where it is and where it will be as its
/// cat keeps its pace (`velocities`, one a cone once they are known).
Danger dangerOf(const std::vector<Cone>& cones, const std::vector<Vec3>& velocities, Vec3 at, Vec3 next,
                Vec2 heading) {
    // Where each cone will be `ahead` seconds from now, had its cat kept its pace.
    const auto coneIn = [&](std::size_t i, float ahead) {
        Cone moved = cones[i];
        const Vec3 step = i < velocities.size() ? velocities[i] * ahead : Vec3(0.0f);
        moved.eye += step;
        moved.cat += step;
        return moved;
    };
    Danger danger;
    for (std::size_t i = 0; i < cones.size(); ++i) {
        // Seen now, or about to be where the mouse stands: it runs from the cat.
        const Cone soon = coneIn(i, kComingIn);
        const bool closing = flatDistance(soon.cat, at) < std::min(kKeepAway, flatDistance(cones[i].cat, at));
        if (cones[i].covers(at, kSeenMargin) || soon.covers(at, kConeMargin) || closing) {
            danger.chaser = cones[i].cat;
        }
        // The way ahead crosses the cone as it moves: the mouse waits for it to pass.
        const float reach = flatDistance(next, at);
        for (float ahead = kStepAhead; ahead <= kLookAheadTime; ahead += kStepAhead) {
            const Vec3 there = at + Vec3(heading.x, 0.0f, heading.y) * std::min(reach, kMouseSpeed * ahead);
            const Cone then = coneIn(i, ahead);
            danger.blocked = danger.blocked || then.covers(there, kConeMargin) ||
                             flatDistance(there, then.cat) < kKeepAway;
        }
    }
    return danger;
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
    // A result card is up: the round is over and the finger stays off the screen.
    if (activeNamed(*scene, "Fail Panel") || activeNamed(*scene, "Success Panel")) {
        letGo(input);
        return;
    }
    steer(*scene, input, time);
}

void AutoplayInput::steer(const Scene& scene, Input& input, double time) {
    const std::optional<Sight> sight = look(scene, goal_);
    if (!sight) {
        letGo(input);
        return;
    }
    if (needsNewWalk(sight->at, sight->goal, time)) {
        plan(scene, sight->at, sight->goal, time);
        passCorners(sight->at);
    }
    const Vec3 next = nextCorner(sight->goal);
    Vec2 heading = normalizedOrZero(flat(next) - flat(sight->at));
    if (heading == Vec2(0.0f)) {
        letGo(input);
        return;
    }
    if (goal_ == AutoplayGoal::Win) {
        const std::optional<Vec2> clear = keepOutOfCones(scene, sight->at, next, heading, time);
        if (!clear) {
            letGo(input);
            return;
        }
        heading = *clear;
    }
    pushStick(input, heading, sight->at, time);
}

bool AutoplayInput::needsNewWalk(Vec3 at, Vec3 goal, double time) {
    const double replanEvery = goal_ == AutoplayGoal::Win ? kReplanWin : kReplanLose;
    bool replan =
        !plannedGoal_ || flatDistance(goal, *plannedGoal_) > kGoalMoved || time - plannedAt_ >= replanEvery;
    if (!replan) {
        passCorners(at);
        replan = corner_ > 0 && corner_ < path_.size() &&
                 distanceToStretch(at, path_[corner_ - 1], path_[corner_]) > kStrayDistance;
    }
    if (finger_ && time - lastCheck_ >= kProgressPeriod) {
        replan = replan || flatDistance(at, lastCheckPosition_) < kProgressDistance;
        lastCheck_ = time;
        lastCheckPosition_ = at;
    }
    return replan;
}

void AutoplayInput::passCorners(Vec3 at) {
    while (corner_ < path_.size() && flatDistance(at, path_[corner_]) < kCornerReached) {
        ++corner_;
    }
}

Vec3 AutoplayInput::nextCorner(Vec3 goal) const {
    // Past the walk's last corner (or without a walk), straight at the goal.
    return corner_ < path_.size() ? path_[corner_] : goal;
}

std::optional<Vec2> AutoplayInput::keepOutOfCones(const Scene& scene, Vec3 at, Vec3 next, Vec2 heading,
                                                  double time) {
    const std::vector<Cone> cones = conesOf(scene);
    std::vector<Vec3> cats;
    for (const Cone& cone : cones) {
        cats.push_back(cone.cat);
    }
    watchCats(cats, time);
    const Danger danger = dangerOf(cones, catVelocities_, at, next, heading);
    if (danger.chaser) {
        waitingSince_ = -1.0;
        readyFleeMeshes(scene, time);
        return fleeFrom(at, *danger.chaser);
    }
    if (!danger.blocked) {
        waitingSince_ = -1.0;
        return heading;
    }
    if (waitingSince_ < 0.0) {
        waitingSince_ = time;
    }
    if (time - waitingSince_ < kLongestWait) {
        return std::nullopt;
    }
    return heading;
}

void AutoplayInput::pushStick(Input& input, Vec2 heading, Vec3 at, double time) {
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

void AutoplayInput::watchCats(const std::vector<Vec3>& cats, double time) {
    if (cats.size() != catsWere_.size()) {
        catsWere_ = cats;
        catVelocities_.assign(cats.size(), Vec3(0.0f));
        catsSeenAt_ = time;
        return;
    }
    const double period = time - catsSeenAt_;
    if (period < kPacePeriod) {
        return;
    }
    for (std::size_t i = 0; i < cats.size(); ++i) {
        const Vec3 moved = cats[i] - catsWere_[i];
        catVelocities_[i] = Vec3(moved.x, 0.0f, moved.z) / static_cast<float>(period);
    }
    catsWere_ = cats;
    catsSeenAt_ = time;
}

void AutoplayInput::readyFleeMeshes(const Scene& scene, double time) {
    if (fleeMesh_ && catMesh_ && time - fleeMeshesAt_ < kFleeMeshAge) {
        return;
    }
    const RoomSolids solid(scene, activeNamed(scene, "Hamster"));
    const std::vector<SolidBox> solids = solidsOf(scene, solid);
    fleeMesh_.reset();
    catMesh_.reset();
    std::string error;
    fleeMesh_ = NavigationMesh::build(solids, kMouse, error, floorBounds(scene));
    catMesh_ = NavigationMesh::build(solids, kCat, error, floorBounds(scene));
    fleeMeshesAt_ = time;
}

float AutoplayInput::catLead(Vec3 at, Vec3 cat, Vec3 end) const {
    const Vec3 catOnFloor(cat.x, at.y, cat.z);
    if (!catMesh_) {
        return flatDistance(catOnFloor, end) / kCatChase;
    }
    const std::vector<Vec3> walk = catMesh_->findPath(catOnFloor, end);
    if (walk.empty() || flatDistance(walk.back(), end) > kCatReaches) {
        return kOutOfReachLead;
    }
    return std::min(walkLength(walk) / kCatChase, kOutOfReachLead);
}

Vec2 AutoplayInput::fleeFrom(Vec3 at, Vec3 cat) const {
    const Vec2 away = normalizedOrZero(flat(at) - flat(cat));
    const Vec2 straight = away == Vec2(0.0f) ? Vec2(0.0f, 1.0f) : away;
    const NavigationMesh* mesh = fleeMesh_ ? fleeMesh_.get() : mesh_.get();
    if (!mesh) {
        return straight;
    }
    // Runs in several ways along the floor, near and far: the one that ends where the mouse arrives
    // longest before the cat could wins. A corner behind the mouse gives it no lead; a gate the cat
    // cannot pass gives it all the lead it needs.
    Vec2 best = straight;
    float bestScore = -1e9f;
    for (const float distance : kFleeDistances) {
        for (int i = 0; i < kFleeWays; ++i) {
            const Vec3 way = headingDirection(360.0f * static_cast<float>(i) / static_cast<float>(kFleeWays));
            const std::vector<Vec3> walk = mesh->findPath(at, at + way * distance);
            if (walk.size() < 2) {
                continue;
            }
            std::size_t first = 1;
            while (first + 1 < walk.size() && flatDistance(walk[first], at) < kCornerReached) {
                ++first;
            }
            const Vec2 leg = normalizedOrZero(flat(walk[first]) - flat(at));
            if (leg == Vec2(0.0f) || glm::dot(leg, away) < kFleeSideways) {
                // Never much towards the cat, even to go round something.
                continue;
            }
            const float mouseTime = walkLength(walk) / kMouseSpeed;
            const float score = catLead(at, cat, walk.back()) - mouseTime + kAwayPull * glm::dot(leg, away);
            if (score > bestScore) {
                bestScore = score;
                best = leg;
            }
        }
    }
    return best;
}

void AutoplayInput::plan(const Scene& scene, Vec3 from, Vec3 goal, double time) {
    const SceneObject* mouse = activeNamed(scene, "Hamster");
    // What stands in the way: fixed colliders and furniture where it stands now; not the mouse, not
    // what walks.
    const RoomSolids solid(scene, mouse);
    std::vector<SolidBox> solids = solidsOf(scene, solid);
    // The old walk is let go first: two meshes of the whole flat at once are the run's largest peak.
    mesh_.reset();
    std::string error;
    if (goal_ == AutoplayGoal::Win) {
        // The cats and the near part of their cones stand in the way as tall boxes, so the walk goes
        // round them; a mouse already inside one walks on the plain floor.
        std::vector<SolidBox> guarded = solids;
        for (const Cone& cone : conesOf(scene)) {
            const float width = cone.radius * std::tan(glm::radians(0.5f * cone.angle));
            guarded.push_back(SolidBox{Vec3(cone.cat.x, kGuardHeight, cone.cat.z),
                                       Quat(1.0f, 0.0f, 0.0f, 0.0f),
                                       Vec3(kCatGuard, kGuardHeight, kCatGuard)});
            const Vec3 middle = cone.eye + headingDirection(cone.heading) * (0.5f * cone.radius);
            guarded.push_back(SolidBox{Vec3(middle.x, kGuardHeight, middle.z),
                                       angleAxis(cone.heading, Vec3(0.0f, 1.0f, 0.0f)),
                                       Vec3(kConeGuardShare * width, kGuardHeight, 0.5f * cone.radius)});
        }
        mesh_ = NavigationMesh::build(guarded, kMouse, error, floorBounds(scene));
        path_ = mesh_ ? mesh_->findPath(from, goal) : std::vector<Vec3>{};
        if (!path_.empty()) {
            corner_ = 1;
            plannedGoal_ = goal;
            plannedAt_ = time;
            return;
        }
    }
    mesh_.reset();
    mesh_ = NavigationMesh::build(solids, kMouse, error, floorBounds(scene));
    if (!mesh_ && !saidNoMesh_) {
        // Without a mesh there is no walk: the mouse is steered straight at the goal.
        engine_.log().warning("autoplay: no walk can be planned (" + error +
                              "); steering straight at the goal");
        saidNoMesh_ = true;
    }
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
