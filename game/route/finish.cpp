#include "game/route/finish.h"

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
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

void Finish::onTriggerEnter(const TriggerEntry& entry) {
    if (entry.otherHasTag("mouse")) {
        mouseMoving(Ref<SceneObject>(entry.colliderObject));
    }
    if (HumanControl* human = entry.colliderObject ? entry.colliderObject->getComponentInParent<HumanControl>()
                                                   : nullptr) {
        human->enteredArea(object());
    }
}

void Finish::onContactBegin(const Contact& contact) {
    if (contact.otherHasTag("mouse")) {
        mouseMoving(Ref<SceneObject>(contact.bodyObject));
    }
}

Routine Finish::mouseMoving(Ref<SceneObject> mouse) {
    VirtualCamera* camera = require(finishCam, "finishCam");
    if (!camera) {
        co_return;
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

void Finish::childHamsterCreate() {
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
        walker->HamsterMovePosition(*point);
    }
}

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
    popped.setPosition(point->transform().position() + Vec3(a, 0.0f, b));
    popped.setEulerAngles(Vec3(-90.0f, 0.0f, static_cast<float>(random.range(-30, 70))));

    scaleChange = Vec3(0.01f);
    // Grows, then shrinks back part of the way: a pop. The cheese may be gone between frames.
    const Ref<SceneObject> held(cheese);
    for (const float sign : {1.0f, -1.0f}) {
        const float until = sign > 0.0f ? kGrowSeconds : kShrinkSeconds;
        float timer = 0.0f;
        do {
            if (!held) {
                co_return;
            }
            const float dt = engine().time().deltaTime;
            timer += dt;
            popped.setLocalScale(popped.localScale() + sign * scaleChange * dt * 50.0f);
            co_await nextFrame();
        } while (timer < until);
    }
    Direction* route = require(directionCls, "directionCls");
    if (!route || cheeseCount > static_cast<int>(route->Targets.size()) - 1) {
        co_return;
    }
    co_await seconds(kNextCheeseSeconds);
    cheeseCreate();
}

}  // namespace scurry::game
