#pragma once

// A shot a level author places: where the view may stand, what it follows and looks at, and how much
// it matters. The CameraBrain puts the view at the most important one.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "engine/camera/view_bounds.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace scurry {

class ComponentRegistry;
class PoseSmoothing;
class SceneObject;
void registerCameraComponents(ComponentRegistry& registry);

/// One virtual camera. Each frame, after the late updates, it works out its pose and writes it to its
/// own transform:
/// - with a follow target, its position is the target's world position plus `offset` (world axes),
///   reached at once or, with `damping`, smoothly; without one it stays where its transform is;
/// - with a look-at target, it turns to face the target's world position, up near world up; without
///   one it keeps its rotation.
/// With `lead`, a follow camera looks ahead of where its target is going; with a floor area, it keeps
/// what it sees of the floor within that area (see confinedEye); points handed to keepInView each
/// frame are kept on screen as far as the area allows. The followed object itself always stays on
/// screen, even where that shows past the area's edge (in a corner close to the camera, say).
/// A target given by name is looked up with Scene::find every frame until one is found, and again once
/// it is gone, so it may be an object that arrives after the scene loaded. A reference set directly
/// comes before the name. Targets moved by physics are followed where they are drawn between steps.
class VirtualCamera : public Component {
public:
    /// The enabled camera on an active object with the highest priority drives the view.
    int priority() const { return priority_; }
    void setPriority(int priority) { priority_ = priority; }

    SceneObject* follow() const { return follow_.get(); }
    void setFollow(SceneObject* target) { follow_ = target; }
    const std::string& followName() const { return followName_; }
    void setFollowName(std::string name) { followName_ = std::move(name); }
    Vec3 offset() const { return offset_; }
    void setOffset(Vec3 offset) { offset_ = offset; }

    SceneObject* lookAt() const { return lookAt_.get(); }
    void setLookAt(SceneObject* target) { lookAt_ = target; }
    const std::string& lookAtName() const { return lookAtName_; }
    void setLookAtName(std::string name) { lookAtName_ = std::move(name); }

    /// Vertical, degrees.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
    /// Roughly how long, in seconds, the camera takes to catch up with its follow target; 0 follows
    /// rigidly.
    float damping() const { return damping_; }
    void setDamping(float seconds) { damping_ = seconds; }

    /// Seconds of the followed object's motion the camera looks ahead by, eased in; 0 looks at it.
    float lead() const { return lead_; }
    void setLead(float seconds) { lead_ = seconds; }

    /// The floor the view keeps to; an empty area, the default, lets it go anywhere.
    const FloorArea& floorArea() const { return floorArea_; }
    void setFloorArea(FloorArea area) {
        floorArea_ = std::move(area);
        sincePick_ = std::numeric_limits<float>::infinity();
    }
    /// The view's width over its height, which the floor area and the kept points are judged with.
    float viewAspect() const { return viewAspect_; }
    void setViewAspect(float aspect) { viewAspect_ = aspect; }
    /// For this frame's pose only: points to bring onto the screen, within the screen window from
    /// `low` to `high` (x and y each from -1 to 1, y up). At most kKeptPoints are taken.
    static constexpr int kKeptPoints = 4;
    void keepInView(std::span<const Vec3> points, Vec2 low, Vec2 high);

    /// The follow and look-at targets this frame: the references, else the objects found by name.
    SceneObject* followTarget();
    SceneObject* lookAtTarget();

private:
    friend class CameraBrain;
    friend void registerCameraComponents(ComponentRegistry& registry);

    /// Moves and turns the camera's own transform for this frame. `smoothing` may be null.
    void updatePose(const PoseSmoothing* smoothing, float deltaTime);
    /// How far the camera at `eye` moves along the floor so that `points` are seen within the screen
    /// window from `low` to `high`; where they cannot all be, it takes the middle.
    Vec3 slideToShow(Vec3 eye, Quat rotation, std::span<const Vec3> points, Vec2 low, Vec2 high) const;
    /// Where the camera that would stand at `eye` goes to keep its view on the floor area, looking down
    /// more steeply and backing off as needed to keep `target` out of the top of the screen and the kept
    /// points in view; turns the camera by that tilt.
    Vec3 keptToTheRooms(Vec3 eye, Vec3 target, float deltaTime);
    /// Eases the kept shift towards `wanted`; at once when `deltaTime` is 0.
    void easeKeptShift(Vec3 wanted, float deltaTime);
    /// How a camera kept to the rooms changes its look: degrees further down, and the share of its
    /// distance from the target it stands at.
    struct Look {
        float tilt = 0.0f;
        float backOff = 1.0f;
    };
    /// The camera at `eye` turned down about `target` and backed off from it by `look`.
    Vec3 turnedAt(Vec3 eye, Vec3 target, Look look) const;
    /// How far the camera at `eye`, turned down by `tilt`, slides along the floor to show this frame's
    /// kept points; nothing when there are none.
    Vec3 keptSlide(Vec3 eye, float tilt) const;
    /// The camera at `eye` turned and backed off by `look`, slid by `slide`, then kept to the floor area
    /// with `target` in its window.
    Vec3 confinedAt(Vec3 eye, Vec3 target, Look look, Vec3 slide) const;
    /// How far the camera at `eye`, turned down by `tilt`, misses showing `target` low enough and in from
    /// the sides and, `withKept`, every kept point within its window (screen units); 0 when it does.
    float framingMiss(Vec3 eye, float tilt, Vec3 target, bool withKept) const;
    /// The look that misses least (the least change among those that miss alike) for the camera that
    /// would stand at `eye`, into `best`; returns its miss. `withKept`: the kept points count too.
    float leastMissingLook(Vec3 eye, Vec3 target, bool withKept, Look& best) const;
    /// The look for the camera that would stand at `eye`, into `wanted`; whether it shows the kept points.
    bool pickLook(Vec3 eye, Vec3 target, Look& wanted) const;
    /// The camera's own rotation, from before any tilt, looking `tilt` degrees further down.
    Quat tiltedRotation(float tilt) const;
    SceneObject* resolve(const Ref<SceneObject>& given, const std::string& name, Ref<SceneObject>& found);

    int priority_ = 10;
    Ref<SceneObject> follow_;
    std::string followName_;
    Vec3 offset_{0.0f};
    Ref<SceneObject> lookAt_;
    std::string lookAtName_;
    float fieldOfView_ = 60.0f;
    float damping_ = 0.0f;
    float lead_ = 0.0f;
    FloorArea floorArea_;
    float viewAspect_ = 9.0f / 16.0f;
    std::array<Vec3, kKeptPoints> kept_{};
    int keptCount_ = 0;
    Vec2 keptLow_{-1.0f};
    Vec2 keptHigh_{1.0f};

    Ref<SceneObject> foundFollow_;
    Ref<SceneObject> foundLookAt_;
    // Damped following: where the camera was heading and how fast, and after whom.
    Ref<SceneObject> dampedTarget_;
    Vec3 dampedVelocity_{0.0f};
    bool damped_ = false;
    // Looking ahead and keeping points in view: both eased, after whom, and where the target was. The
    // kept shift is the slide that shows the kept points from where the camera would stand without it.
    Ref<SceneObject> framedTarget_;
    Vec3 lastTargetPosition_{0.0f};
    Vec3 leadShift_{0.0f};
    Vec3 leadRate_{0.0f};
    Vec3 keptShift_{0.0f};
    Vec3 keptRate_{0.0f};
    // Looking down more steeply by a far wall: the rotation the tilt starts from, and the eased tilt.
    std::optional<Quat> untilted_;
    Look look_;
    // The look last picked, whether it shows the kept points, and how long ago it was picked.
    Look wanted_;
    bool showsKept_ = false;
    float sincePick_ = std::numeric_limits<float>::infinity();
    float tiltRate_ = 0.0f;
    float backOffRate_ = 0.0f;

    // Kept by the brain: whether the camera could drive the view last frame, and when it last became
    // able to (ties in priority go to the newest).
    bool eligible_ = false;
    std::uint64_t joinedAt_ = 0;
};

/// Where an object is drawn this frame: its world position, or, at or below a body that physics moves
/// in fixed steps, carried along with that body's smoothed pose.
Vec3 shownPosition(const SceneObject& object, const PoseSmoothing* smoothing);

}  // namespace scurry
