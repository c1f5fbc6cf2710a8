#include "game/route/finish.h"

#include <cmath>
#include <span>

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/common/level_floor.h"
#include "game/common/template_copy.h"
#include "game/enemies/human_control.h"
#include "game/game_flow/game_manager.h"
#include "game/route/child_hamster.h"
#include "game/route/direction.h"
#include "game/route/steer_to_point.h"

namespace scurry::game {

namespace {
constexpr int kFinishCameraPriority = 2;
constexpr float kMouseStopDistance = 0.5f;
constexpr float kMouseSpeed = 4.0f;
constexpr float kPauseSeconds = 2.0f;
/// Where the child hamsters are made, from the finish point.
constexpr Vec3 kChildOffsets[] = {{1.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}};
constexpr float kGrowSeconds = 0.15f;
constexpr float kShrinkSeconds = 0.1f;
constexpr float kNextCheeseSeconds = 0.2f;
/// The finish camera tries sides this many degrees apart, nearest its framing's first.
constexpr float kSideStep = 15.0f;
/// Then, failing every side, nearer by these shares of its framing's distance and height.
constexpr float kNearer[] = {1.0f, 0.8f, 0.6f};
/// How far inside the rooms the finish camera stands (unit: m).
constexpr float kInside = 0.3f;
/// How high above the floor the finish camera's sight lines end (unit: m).
constexpr float kSightHeight = 0.15f;
/// Where the floor before the finish point is checked: screen x, and screen y from the bottom to
/// half way to the middle, where the point is.
constexpr float kLowerEdge[] = {-1.0f, 0.0f, 1.0f};
constexpr float kLowerRows[] = {-1.0f, -0.5f};
/// Where the view's top is checked (screen y): a line of sight there ends on the rooms' floor or on a
/// wall, never over a wall top into the outside.
constexpr float kUpperRows[] = {0.8f, 1.0f};
/// First the finish camera looks for a side from higher up by these shares of its framing's height,
/// as a steeper look keeps the view's top within the rooms; failing all, it takes a side whose top
/// shows the outside.
constexpr float kHigher[] = {1.0f, 1.4f, 1.8f};

bool wallBetween(PhysicsWorld& physics, Vec3 from, Vec3 to) {
    RaycastHit hit;
    const Vec3 way = to - from;
    const float length = glm::length(way);
    if (length < 1e-4f) {
        return false;
    }
    return physics.raycast(from, way, hit, length, kDefaultRaycastLayers, QueryTriggers::Ignore) &&
           hit.object() && hit.object()->tag() == "wall";
}

}  // namespace

void Finish::registerType(ComponentRegistry& registry) {
    registry.add<Finish>("Finish", "Route and finish")
        .field("finishPoint", &Finish::finishPoint,
               "where the mouse is walked to and stopped, the cheeses pop out and the child hamsters walk to")
        .field("finishEffect", &Finish::finishEffect, "shown 4 s after the mouse is stopped; inactive before")
        .field("finishCam", &Finish::finishCam, "the `VirtualCamera` given priority 2 when the mouse arrives")
        .field("childHmasterPrefab", &Finish::childHmasterPrefab,
               "the child hamster: a template with a `ChildHamster`")
        .field("cheesePrefab", &Finish::cheesePrefab,
               "one cheese; it grows and shrinks a little as it pops out")
        .field("directionCls", &Finish::directionCls,
               "the level's `Direction`: one cheese for each target before the last, and at least one")
        .field("bubble", &Finish::bubble,
               "played for every cheese; needs an `AudioSource` on the same object");
}

void Finish::start() {
    audio = getComponent<AudioSource>();
    if (AudioSource* source = require(audio, "audio")) {
        source->setClip(bubble.name);
    }
    // The person walks the rooms but never onto the mat, where the mouse ends the level.
    for (const auto& placed : scene().objects()) {
        if (HumanControl* human = placed->isDestroyed() ? nullptr : placed->getComponent<HumanControl>()) {
            human->keepOff(object());
        }
    }
}

void Finish::update() {
    // A mouse that crossed onto the mat before the last target and is still on it when the route
    // completes (the last target lies on the mat) is taken now: it will not enter the trigger again.
    SceneObject* mouse = waiting_.get();
    if (taken_ || !mouse) {
        return;
    }
    const Direction* route = directionCls.get();
    if (route && route->routeComplete() && onMat(*mouse)) {
        arrive(mouse);
    }
}

void Finish::arrive(SceneObject* mouse) {
    if (taken_ || !mouse) {
        return;
    }
    // A finish with no route has nothing to earn; one with a route waits for its last target.
    const Direction* route = directionCls.get();
    if (route && !route->routeComplete()) {
        waiting_ = mouse;
        return;
    }
    taken_ = true;
    waiting_ = nullptr;
    mouseMoving(Ref<SceneObject>(mouse));
}

bool Finish::onMat(const SceneObject& mouse) const {
    const Collider* trigger = getComponent<Collider>();
    if (!trigger || !trigger->enabled()) {
        return false;
    }
    const WorldBox box = worldBoxOf(*trigger);
    const Vec3 local = glm::inverse(box.rotation) * (mouse.transform().position() - box.center);
    return std::abs(local.x) <= box.halfExtents.x && std::abs(local.z) <= box.halfExtents.z;
}

void Finish::onTriggerEnter(const TriggerEntry& entry) {
    if (entry.otherHasTag("mouse")) {
        arrive(entry.colliderObject);
    }
    if (HumanControl* human =
            entry.colliderObject ? entry.colliderObject->getComponentInParent<HumanControl>() : nullptr) {
        human->enteredArea(object());
    }
}

void Finish::onContactBegin(const Contact& contact) {
    if (contact.otherHasTag("mouse")) {
        arrive(contact.bodyObject);
    }
}

Routine Finish::mouseMoving(Ref<SceneObject> mouse) {
    VirtualCamera* camera = require(finishCam, "finishCam");
    if (!camera) {
        co_return;
    }
    if (SceneObject* point = finishPoint.get(); point && mouse) {
        placeCamera(*camera, *point, mouse->transform().position());
    }
    camera->setPriority(kFinishCameraPriority);
    for (;;) {
        SceneObject* walker = require(mouse, "the arriving mouse");
        SceneObject* point = require(finishPoint, "finishPoint");
        Rigidbody* body =
            walker ? require(walker->getComponent<Rigidbody>(), "the mouse's rigid body") : nullptr;
        if (!point || !body) {
            co_return;
        }
        if (steerToPoint(walker->transform(), *body, point->transform().position(), kMouseStopDistance,
                         kMouseSpeed, engine().time().deltaTime)) {
            break;
        }
        co_await nextFrame();
    }
    co_await seconds(kPauseSeconds);
    childHamsterCreate();
    cheeseCreate();
    if (GameManager* hub = hubOf(*this)) {
        hub->Notify_WinObservers();
    } else {
        co_return;
    }
    co_await seconds(kPauseSeconds);
    if (SceneObject* effect = require(finishEffect, "finishEffect")) {
        effect->setActive(true);
    }
}

bool Finish::finishShot(const VirtualCamera& camera, Vec3 point, Vec3 from, const FloorArea& area,
                        Vec3& eye) {
    PhysicsWorld* physics = PhysicsWorld::of(engine());
    if (!physics || area.empty()) {
        return false;
    }
    const Vec3 framing = camera.offset();
    const float distance = glm::length(Vec2(framing.x, framing.z));
    // The side the mouse comes from first: it stops short of the point on that side, in front of the nest.
    const Vec3 arrival = from - point;
    const float firstSide = glm::length(Vec2(arrival.x, arrival.z)) > kMouseStopDistance
                                ? glm::degrees(std::atan2(arrival.x, arrival.z))
                                : glm::degrees(std::atan2(framing.x, framing.z));
    const Vec3 floorPoint(point.x, area.height, point.z);
    const Lens lens{camera.fieldOfView(), camera.viewAspect()};
    const int sides = static_cast<int>(360.0f / kSideStep);
    // Whether a camera at `at` sees the mat, the mouse's way to it and the child hamsters, and, when
    // `topInside`, nothing of the outside past the walls.
    const auto clearFrom = [&](Vec3 at, bool topInside) {
        if (!area.contains(Vec2(at.x, at.z), -kInside)) {
            return false;
        }
        bool clear = !wallBetween(*physics, floorPoint + Vec3(0.0f, kSightHeight, 0.0f),
                                  Vec3(at.x, floorPoint.y + kSightHeight, at.z));
        for (const Vec3& spot : kChildOffsets) {
            clear = clear && !wallBetween(*physics, at, floorPoint + spot + Vec3(0.0f, kSightHeight, 0.0f));
        }
        const Quat turn = lookRotation(floorPoint - at);
        for (const float y : kLowerRows) {
            for (const float x : kLowerEdge) {
                const Vec2 seen = floorPointOf(at, turn, lens, Vec2(x, y), area.height);
                const Vec3 ground(seen.x, area.height + kSightHeight, seen.y);
                clear = clear && area.contains(seen) && !wallBetween(*physics, at, ground);
            }
        }
        for (const float y : kUpperRows) {
            for (const float x : kLowerEdge) {
                if (!clear || !topInside) {
                    break;
                }
                const Vec2 seen = floorPointOf(at, turn, lens, Vec2(x, y), area.height);
                clear = area.contains(seen) || wallBetween(*physics, at, Vec3(seen.x, area.height, seen.y));
            }
        }
        return clear && !wallBetween(*physics, at, floorPoint + Vec3(0.0f, kSightHeight, 0.0f));
    };
    for (const bool topInside : {true, false}) {
        for (const float higher :
             topInside ? std::span<const float>(kHigher) : std::span<const float>(kHigher, 1)) {
            for (const float nearer : kNearer) {
                for (int i = 0; i < sides; ++i) {
                    // 0, +1, -1, +2, -2, ... steps away from the framing's side.
                    const int steps = (i + 1) / 2 * (i % 2 == 1 ? 1 : -1);
                    const Vec3 side = headingDirection(firstSide + static_cast<float>(steps) * kSideStep);
                    const Vec3 at =
                        floorPoint + side * distance * nearer + Vec3(0.0f, framing.y * nearer * higher, 0.0f);
                    if (clearFrom(at, topInside)) {
                        eye = at;
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

void Finish::placeCamera(VirtualCamera& camera, SceneObject& point, Vec3 from) {
    const FloorArea area = levelFloorArea(scene());
    if (const Input* input = engine().services().find<Input>()) {
        const Vec2 screen = input->screenSize();
        if (screen.x > 0.0f && screen.y > 0.0f) {
            camera.setViewAspect(screen.x / screen.y);
        }
    }
    Vec3 eye;
    if (!finishShot(camera, point.transform().position(), from, area, eye)) {
        return;
    }
    camera.setFollow(nullptr);
    camera.setFollowName({});
    camera.transform().setPosition(eye);
    camera.setLookAt(&point);
    camera.setLookAtName({});
    camera.transform().lookAt(point.transform().position());
    // Cut, not blended: half way between the follow camera and this one the view would turn away from
    // both the mouse and the mat, or look out over the walls.
    if (CameraBrain* brain = CameraBrain::of(engine())) {
        brain->cutNextChange();
    }
}

void Finish::childHamsterCreate() {
    // Runs in step with kChildOffsets, so another child needs an entry in both arrays and a higher
    // loop limit.
    Ref<SceneObject>* children[] = {&hamsterChild1, &hamsterChild2, &hamsterChild3};
    for (int i = 0; i < 3; ++i) {
        SceneObject* child = makeChild(kChildOffsets[i]);
        if (!child) {
            return;
        }
        *children[i] = child;
        ChildHamster* walker =
            require(child->getComponent<ChildHamster>(), "the child hamster's ChildHamster");
        SceneObject* point = require(finishPoint, "finishPoint");
        if (!walker || !point) {
            return;
        }
        // With the 0.4 m stopping distance, the first two children, about 1.41 m away, walk about
        // 1 m, and the third, 1 m away, walks 0.6 m.
        walker->HamsterMovePosition(*point);
    }
}

// Only makes and places the child; childHamsterCreate() starts the walk afterwards. Returns
// nullptr when the finish point or the copy is missing, which also ends the making of further
// children.
SceneObject* Finish::makeChild(Vec3 offset) {
    SceneObject* point = require(finishPoint, "finishPoint");
    SceneObject* child = point ? copyOf(*this, childHmasterPrefab, "the child hamster") : nullptr;
    if (!child) {
        return nullptr;
    }
    child->transform().setPosition(transform().position());
    child->transform().setRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    child->transform().setParent(transform().parent());
    child->transform().setPosition(point->transform().position() + offset);
    return child;
}

Routine Finish::cheeseCreate() {
    // Counted before anything can fail. The count starts at 1, so it is 2 while the first cheese
    // is being made.
    cheeseCount += 1;
    AudioSource* source = require(audio, "audio");
    SceneObject* point = require(finishPoint, "finishPoint");
    if (!source || !point) {
        co_return;
    }
    source->play();
    SceneObject* cheese = copyOf(*this, cheesePrefab, "the cheese");
    if (!cheese) {
        co_return;
    }
    Transform& popped = cheese->transform();
    popped.setPosition(point->transform().position());
    popped.setRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    popped.setParent(&point->transform());
    Random& random = engine().random();
    const float a = random.range(-0.3f, 0.1f);
    const float b = random.range(-0.1f, 0.3f);
    // Set once the cheese hangs under the finish point, and scattered around it by -0.3 to 0.1 m
    // in x and -0.1 to 0.3 m in z, so the cheeses do not all land on one spot.
    popped.setPosition(point->transform().position() + Vec3(a, 0.0f, b));
    popped.setEulerAngles(Vec3(-90.0f, 0.0f, static_cast<float>(random.range(-30, 70))));

    scaleChange = Vec3(0.01f);
    // Grows, then shrinks back part of the way: a pop. The cheese may be gone between frames.
    const Ref<SceneObject> held(cheese);
    for (const float sign : {1.0f, -1.0f}) {
        const float until = sign > 0.0f ? kGrowSeconds : kShrinkSeconds;
        float timer = 0.0f;
        do {
            // `popped` refers to the cheese's own transform, so `held` has to be tested after
            // every wait before the transform is touched.
            if (!held) {
                co_return;
            }
            const float dt = engine().time().deltaTime;
            timer += dt;
            // 0.01 × 50 changes the scale by 0.5 per second: about 0.075 up in 0.15 s, then 0.05
            // down in 0.1 s, which leaves the cheese about 0.025 larger than it began.
            popped.setLocalScale(popped.localScale() + sign * scaleChange * dt * 50.0f);
            co_await nextFrame();
        } while (timer < until);
    }
    Direction* route = require(directionCls, "directionCls");
    // With four targets the count is 2, 3 and 4 after each cheese, and 4 > 3 ends the chain at
    // three. The cast comes before the subtraction, so an empty list gives -1 rather than a huge
    // unsigned number, and one cheese is still made.
    if (!route || cheeseCount > static_cast<int>(route->Targets.size()) - 1) {
        co_return;
    }
    co_await seconds(kNextCheeseSeconds);
    // Starts a separate routine for the next cheese and then ends, so at most one link of a chain
    // is waiting at a time.
    cheeseCreate();
}

}  // namespace scurry::game
