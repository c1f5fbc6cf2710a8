#include "engine/camera/virtual_camera.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/assets/component_registry.h"
#include "engine/core/pose_smoothing.h"
#include "engine/core/scene.h"
#include "engine/core/smooth_damp.h"

namespace scurry {

namespace {
/// How long looking ahead and bringing points into view take to settle (unit: s).
constexpr float kFramingEase = 0.4f;
/// The furthest the camera looks ahead (unit: m).
constexpr float kMaxLead = 1.5f;
/// The screen window the followed object never leaves, whatever the floor area (y up): well in from
/// the sides, where a finger or the frame of a phone would hide it, even if a corner of the outside shows.
constexpr Vec2 kShownLow{-0.75f, -0.97f};
constexpr Vec2 kShownHigh{0.75f, 0.97f};
/// Kept to the rooms, a camera by a far wall would have to back away until the followed object sits at
/// the top of the screen, under the counters and with the danger ahead unseen. It looks down more
/// steeply instead, turning about the object, so the object stays at or below this height on the
/// screen (y up, 1 at the top), by steps of `kTiltStep` up to `kMostTilt` (unit: degrees).
constexpr float kComfortTop = 0.2f;
/// The same for the sides: by a side wall the wide far edge of the view would hold the camera back and
/// leave the object at the screen's edge.
constexpr float kComfortSide = 0.7f;
constexpr float kTiltStep = 5.0f;
constexpr float kMostTilt = 30.0f;
/// How long a change of tilt takes to settle (unit: s).
constexpr float kTiltEase = 0.5f;
/// How often the look is picked afresh (unit: s).
constexpr float kPickEvery = 0.05f;
/// How far the camera may back off along its line to the target to show what it keeps in view, as
/// shares of its offset, tried in turn.
constexpr float kBackOffs[] = {1.0f, 1.15f, 1.3f};
/// How far outside their window kept points may fall before a steeper look is tried, and how much less
/// a look must miss by to be taken over a lesser change (screen units).
constexpr float kKeptSlack = 0.05f;
constexpr float kMissGain = 0.02f;

Vec3 flat(Vec3 v) {
    return Vec3(v.x, 0.0f, v.z);
}
}  // namespace

// Walks up from the object to the nearest one with a smoothed pose and carries the offset from it
// along. With an unrotated parent at x = 10 shown at 9.5, a child at 12 is reported at 11.5. When
// the object itself has a shown pose the offset is zero.
Vec3 shownPosition(const SceneObject& object, const PoseSmoothing* smoothing) {
    const Vec3 actual = object.transform().position();
    if (!smoothing) {
        return actual;
    }
    // The same carrying-along as the renderer's, so the camera and the drawing agree between steps.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        Vec3 position;
        Quat rotation;
        if (smoothing->shownPose(t->object(), position, rotation)) {
            return position + rotation * (glm::inverse(t->rotation()) * (actual - t->position()));
        }
    }
    return actual;
}

// A live direct reference wins over the name. The object found by name is kept in `found` and
// searched for again only once it is gone; a name that matches nothing is searched for on each
// call.
SceneObject* VirtualCamera::resolve(const Ref<SceneObject>& given, const std::string& name,
                                    Ref<SceneObject>& found) {
    if (SceneObject* target = given.get(); target && !target->isDestroyed()) {
        return target;
    }
    if (name.empty()) {
        return nullptr;
    }
    if (SceneObject* target = found.get(); target && !target->isDestroyed()) {
        return target;
    }
    found = scene().find(name);
    return found.get();
}

SceneObject* VirtualCamera::followTarget() {
    return resolve(follow_, followName_, foundFollow_);
}

SceneObject* VirtualCamera::lookAtTarget() {
    return resolve(lookAt_, lookAtName_, foundLookAt_);
}

void VirtualCamera::keepInView(std::span<const Vec3> points, Vec2 low, Vec2 high) {
    keptCount_ = 0;
    for (const Vec3& point : points) {
        if (keptCount_ == kKeptPoints) {
            break;
        }
        kept_[keptCount_++] = point;
    }
    keptLow_ = low;
    keptHigh_ = high;
}

Vec3 VirtualCamera::slideToShow(Vec3 eye, Quat rotation, std::span<const Vec3> points, Vec2 low,
                                Vec2 high) const {
    const Lens lens{fieldOfView_, viewAspect_};
    Vec2 up(0.0f);
    Vec2 down(0.0f);
    for (const Vec3& point : points) {
        const Vec2 seen = screenPointOf(eye, rotation, lens, point);
        if (seen.y < -1.5f) {
            continue;
        }
        const Vec2 wanted = glm::clamp(seen, low, high);
        if (wanted == seen) {
            continue;
        }
        // Sliding the camera along the floor slides what it sees at `wanted`, at the point's height.
        const Vec2 push = Vec2(point.x, point.z) - floorPointOf(eye, rotation, lens, wanted, point.y);
        up = glm::max(up, push);
        down = glm::min(down, push);
    }
    Vec2 step;
    for (int axis = 0; axis < 2; ++axis) {
        step[axis] =
            (up[axis] > 0.0f && down[axis] < 0.0f) ? 0.5f * (up[axis] + down[axis]) : up[axis] + down[axis];
    }
    return Vec3(step.x, 0.0f, step.y);
}

Vec3 VirtualCamera::turnedAt(Vec3 eye, Vec3 target, Look look) const {
    // Turned about the camera's own right axis, through the target: the target stays where it was on the
    // screen, and the view's reach along the floor shortens as it looks down more.
    return target + tiltedRotation(look.tilt) * glm::inverse(*untilted_) * (eye - target) * look.backOff;
}

Vec3 VirtualCamera::keptSlide(Vec3 eye, float tilt) const {
    if (keptCount_ == 0) {
        return Vec3(0.0f);
    }
    return slideToShow(eye, tiltedRotation(tilt), std::span<const Vec3>(kept_.data(), keptCount_), keptLow_,
                       keptHigh_);
}

Vec3 VirtualCamera::confinedAt(Vec3 eye, Vec3 target, Look look, Vec3 slide) const {
    const Quat rotation = tiltedRotation(look.tilt);
    Vec3 confined = confinedEye(turnedAt(eye, target, look) + slide, rotation,
                                Lens{fieldOfView_, viewAspect_}, floorArea_, eye - offset_);
    confined += slideToShow(confined, rotation, std::span<const Vec3>(&target, 1), kShownLow, kShownHigh);
    return confined;
}

Quat VirtualCamera::tiltedRotation(float tilt) const {
    return *untilted_ * angleAxis(tilt, Vec3(1.0f, 0.0f, 0.0f));
}

float VirtualCamera::framingMiss(Vec3 eye, float tilt, Vec3 target, bool withKept) const {
    const Lens lens{fieldOfView_, viewAspect_};
    const Quat rotation = tiltedRotation(tilt);
    const Vec2 shown = screenPointOf(eye, rotation, lens, target);
    float miss = std::max({0.0f, shown.y - kComfortTop, std::abs(shown.x) - kComfortSide});
    for (int i = 0; withKept && i < keptCount_; ++i) {
        const Vec2 seen = screenPointOf(eye, rotation, lens, kept_[i]);
        const Vec2 out = glm::max(keptLow_ - kKeptSlack - seen, seen - keptHigh_ - kKeptSlack);
        miss = std::max({miss, out.x, out.y});
    }
    return miss;
}

float VirtualCamera::leastMissingLook(Vec3 eye, Vec3 target, bool withKept, Look& best) const {
    float leastMiss = std::numeric_limits<float>::infinity();
    for (const float backOff : kBackOffs) {
        for (float tilt = 0.0f; tilt <= kMostTilt && leastMiss > 0.0f; tilt += kTiltStep) {
            const Look look{tilt, backOff};
            const Vec3 slide = withKept ? keptSlide(turnedAt(eye, target, look), tilt) : Vec3(0.0f);
            const float miss = framingMiss(confinedAt(eye, target, look, slide), tilt, target, withKept);
            if (miss < leastMiss - kMissGain) {
                leastMiss = miss;
                best = look;
            }
        }
        if (leastMiss <= 0.0f) {
            break;
        }
    }
    return leastMiss;
}

bool VirtualCamera::pickLook(Vec3 eye, Vec3 target, Look& wanted) const {
    // The least change that frames the target and the kept points well, slid at once to show them: a
    // steeper look first, then backing off a little with it. Where no look does, the kept points are
    // still shown by the look that frames them best if the target alone could be framed no better (a
    // wall may keep it from sitting low enough, whatever the look); otherwise they are let go rather
    // than look straight down for nothing, for the least change that frames the target alone, or the
    // one that misses it least.
    const float keptMiss =
        keptCount_ > 0 ? leastMissingLook(eye, target, true, wanted) : std::numeric_limits<float>::infinity();
    if (keptMiss <= 0.0f) {
        return true;
    }
    Look alone;
    if (keptMiss <= leastMissingLook(eye, target, false, alone) + kMissGain) {
        return true;
    }
    wanted = alone;
    return false;
}

Vec3 VirtualCamera::keptToTheRooms(Vec3 eye, Vec3 target, float deltaTime) {
    Transform& own = transform();
    if (!untilted_) {
        untilted_ = own.rotation();
    }
    // Each pick weighs a few dozen confined views; the look eases over half a second, so picking
    // twenty times a second is as good as every frame.
    sincePick_ += deltaTime;
    if (deltaTime <= 0.0f || sincePick_ >= kPickEvery) {
        showsKept_ = pickLook(eye, target, wanted_);
        sincePick_ = 0.0f;
    }
    if (deltaTime > 0.0f) {
        look_.tilt = smoothDamp(look_.tilt, wanted_.tilt, tiltRate_, kTiltEase, deltaTime);
        look_.backOff = smoothDamp(look_.backOff, wanted_.backOff, backOffRate_, kTiltEase, deltaTime);
    } else {
        look_ = wanted_;
    }
    own.setRotation(tiltedRotation(look_.tilt));
    // The camera eases towards the slide that shows the kept points from where it now stands.
    const Vec3 slide =
        showsKept_ && keptCount_ > 0 ? keptSlide(turnedAt(eye, target, look_), look_.tilt) : Vec3(0.0f);
    easeKeptShift(slide, deltaTime);
    return confinedAt(eye, target, look_, keptShift_);
}

void VirtualCamera::easeKeptShift(Vec3 wanted, float deltaTime) {
    if (deltaTime > 0.0f) {
        keptShift_ = smoothDamp(keptShift_, wanted, keptRate_, kFramingEase, deltaTime);
    } else {
        keptShift_ = wanted;
    }
}

void VirtualCamera::updatePose(const PoseSmoothing* smoothing, float deltaTime) {
    Transform& own = transform();
    if (SceneObject* target = followTarget()) {
        const Vec3 at = shownPosition(*target, smoothing);
        if (framedTarget_.get() != target) {
            framedTarget_ = target;
            lastTargetPosition_ = at;
            leadShift_ = keptShift_ = leadRate_ = keptRate_ = Vec3(0.0f);
            sincePick_ = std::numeric_limits<float>::infinity();
        }
        Vec3 goal = at + offset_;
        if (deltaTime > 0.0f) {
            Vec3 ahead(0.0f);
            if (lead_ > 0.0f) {
                ahead = flat(at - lastTargetPosition_) / deltaTime * lead_;
                if (const float length = glm::length(ahead); length > kMaxLead) {
                    ahead *= kMaxLead / length;
                }
            }
            leadShift_ = smoothDamp(leadShift_, ahead, leadRate_, kFramingEase, deltaTime);
        }
        lastTargetPosition_ = at;
        goal += leadShift_;
        if (!floorArea_.empty()) {
            goal = keptToTheRooms(goal, at, deltaTime);
        } else {
            // The shift eases towards the slide that shows the kept points, and back without any.
            const Vec3 slide = keptCount_ > 0 ? slideToShow(goal, own.rotation(),
                                                            std::span<const Vec3>(kept_.data(), keptCount_),
                                                            keptLow_, keptHigh_)
                                              : Vec3(0.0f);
            easeKeptShift(slide, deltaTime);
            goal += keptShift_;
        }
        if (damping_ <= 0.0f) {
            own.setPosition(goal);
            damped_ = false;
        } else if (!damped_ || dampedTarget_.get() != target) {
            // A new target (or the first frame) is met where it is, not chased from afar.
            own.setPosition(goal);
            dampedTarget_ = target;
            dampedVelocity_ = Vec3(0.0f);
            damped_ = true;
        } else if (deltaTime > 0.0f) {
            // A critically damped spring, so the camera eases in behind the target without passing it.
            own.setPosition(smoothDamp(own.position(), goal, dampedVelocity_, damping_, deltaTime));
        }
    } else {
        damped_ = false;
        framedTarget_ = nullptr;
    }
    keptCount_ = 0;
    if (SceneObject* target = lookAtTarget()) {
        own.lookAt(shownPosition(*target, smoothing));
    }
}

void registerCameraComponents(ComponentRegistry& registry) {
    registry.add<VirtualCamera>("VirtualCamera", "Cameras")
        .field("priority", &VirtualCamera::priority_, "the highest enabled one drives the view")
        .unit("—")
        .field("follow", &VirtualCamera::follow_, "keeps `offset` from this object's position")
        .field("followName", &VirtualCamera::followName_,
               "the same, found by name while the scene runs: a level template's `\"Hamster\"`")
        .field("offset", &VirtualCamera::offset_, "in world axes")
        .unit("m")
        .field("lookAt", &VirtualCamera::lookAt_,
               "turns to face this object; without one the camera keeps its own rotation")
        .field("lookAtName", &VirtualCamera::lookAtName_, "the same, found by name while the scene runs")
        .field("fieldOfView", &VirtualCamera::fieldOfView_, "vertical")
        .unit("degrees")
        .field("damping", &VirtualCamera::damping_,
               "about how long it takes to catch up with the followed object; 0 follows rigidly")
        .unit("s")
        .field("lead", &VirtualCamera::lead_,
               "looks ahead of the followed object by its motion over this long, at most 1.5 m, eased in; "
               "0 looks at it")
        .unit("s");
}

}  // namespace scurry
