#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace scurry {

class Engine;
class NavigationMesh;
class Scene;

/// What the bot plays for.
enum class AutoplayGoal { Win, Lose };

/// A player for level authors: it taps the start button, then steers the mouse with the on-screen stick
/// as a finger would, along walks on the floor's navigation mesh to the route's current target and then
/// the finish. It reads only what a player sees: where the mouse, the current target, the finish, the
/// cats and their cones, and the room's furniture are. While the next stretch of its walk lies in a
/// cat's cone it lets go of the stick and waits, for a while. Playing to lose, it walks at the cat.
/// Once a result card is up it takes its finger off and plays no more.
class AutoplayInput : public InputSource {
public:
    /// The finger's drag from where it went down (unit: share of the screen's width): inside the
    /// stick's reach, so the mouse runs.
    static constexpr float kDragShare = 0.11f;

    AutoplayInput(Engine& engine, AutoplayGoal goal);
    ~AutoplayInput() override;
    AutoplayInput(const AutoplayInput&) = delete;
    AutoplayInput& operator=(const AutoplayInput&) = delete;

    void poll(Input& input, double time) override;

private:
    void steer(const Scene& scene, Input& input, double time);
    /// Whether the walk is to be planned again: the goal moved, it is time, the mouse strayed from the
    /// walk or got nowhere since the last check. Passes the corners reached, and keeps the checks.
    bool needsNewWalk(Vec3 at, Vec3 goal, double time);
    /// Moves on past the corners of the walk that the mouse at `at` has reached.
    void passCorners(Vec3 at);
    /// The corner the mouse heads for: the goal itself past the walk's end.
    Vec3 nextCorner(Vec3 goal) const;
    /// The way to steer for `heading` with the cones about: away from a cat that sees or nears the
    /// mouse, or nothing while it waits for a cone to move off the way ahead.
    std::optional<Vec2> keepOutOfCones(const Scene& scene, Vec3 at, Vec3 next, Vec2 heading, double time);
    /// Puts the finger on the stick, or drags it along `heading` once it is down.
    void pushStick(Input& input, Vec2 heading, Vec3 at, double time);
    /// Plans a walk to `goal` from `from`, on a mesh of the room as it stands now.
    void plan(const Scene& scene, Vec3 from, Vec3 goal, double time);
    /// Keeps the cats' paces up to date.
    void watchCats(const std::vector<Vec3>& cats, double time);
    /// Builds the plain floor's meshes for the mouse and for a cat, unless they are fresh.
    void readyFleeMeshes(const Scene& scene, double time);
    /// How long the cat at `cat` would take to walk to `end` (unit: s), capped; the cap where it cannot.
    float catLead(Vec3 at, Vec3 cat, Vec3 end) const;
    /// The way to run from `cat` along the floor: towards where the mouse gets furthest ahead of it.
    Vec2 fleeFrom(Vec3 at, Vec3 cat) const;
    /// Lifts the finger if it is down.
    void letGo(Input& input);

    Engine& engine_;
    AutoplayGoal goal_;
    /// The last tap on the start button, to tap again only if it did not take (unit: s).
    std::optional<double> lastTap_;
    /// Where the finger went down (unit: px); nothing while it is up.
    std::optional<Vec2> finger_;

    std::unique_ptr<NavigationMesh> mesh_;
    /// The floor as it stands, without the cones: for the mouse's runs and for where a cat can follow.
    std::unique_ptr<NavigationMesh> fleeMesh_;
    std::unique_ptr<NavigationMesh> catMesh_;
    double fleeMeshesAt_ = -1e9;
    /// The log was told once that no mesh could be built.
    bool saidNoMesh_ = false;
    /// The walk being followed, and the corner it heads for.
    std::vector<Vec3> path_;
    std::size_t corner_ = 0;
    std::optional<Vec3> plannedGoal_;
    double plannedAt_ = 0.0;
    /// Progress checks: where the mouse was, and when (unit: s).
    Vec3 lastCheckPosition_{0.0f};
    double lastCheck_ = 0.0;
    /// How long it has waited for a cone to pass (unit: s).
    double waitingSince_ = -1.0;
    /// Where the cats were when last measured, and how fast they went (unit: m, m/s).
    std::vector<Vec3> catsWere_;
    std::vector<Vec3> catVelocities_;
    double catsSeenAt_ = 0.0;
};

}  // namespace scurry
