#include "game/props/coins.h"

#include <glm/geometric.hpp>

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "engine/tween/tweens.h"
#include "game/game_flow/game_manager.h"
#include "game/props/coin_collecting.h"

namespace scurry::game {

namespace {
/// From the first frame until floor contacts may settle the coin: it is still flying out of the burst.
constexpr float kArmSeconds = 0.7f;
/// From the armed floor contact until the coin is fixed in place.
constexpr float kSettleSeconds = 0.2f;
/// One direction of a pulse.
constexpr float kPulseSeconds = 0.5f;
/// A pulse lights the coin halfway from its own colour towards this pale warm gold and back: brighter,
/// still gold, never so near white that a lit coin on a pale floor reads as a hole in it.
constexpr Vec4 kWarmHighlight{1.0f, 0.95f, 0.55f, 1.0f};
constexpr float kPulseTowardsHighlight = 0.5f;
/// The flight: m/s at its start and per second of flight, and how near counts as arrived (m).
constexpr float kFlightSpeed = 8.0f;
constexpr float kArrivedWithin = 0.2f;
/// Turned about its own x axis every frame, whatever the frame's length (degrees).
constexpr float kSpinPerFrame = 10.0f;
/// Lost from each axis of the local scale per second of flight.
constexpr float kShrinkPerSecond = 1.0f / 20.0f;

Vec3 moveTowards(Vec3 from, Vec3 to, float step) {
    const Vec3 left = to - from;
    const float distance = glm::length(left);
    return distance <= step ? to : from + left / distance * step;
}
}  // namespace

void Coins::registerType(ComponentRegistry& registry) {
    registry.add<Coins>("Coins", "Props")
        .summary(
            "a coin, a direct child of a `CoinCollecting` group; needs a `Rigidbody`, a collider and a "
            "`MeshRenderer`. Pulses at every bump into something not tagged \"coin\", settles on the "
            "floor (\"zemin\") from 0.7 s on, and flies to the group's `scoreBoard` when a collider "
            "tagged \"hamster\" enters it (a trigger collector, until the coin has settled)");
}

void Coins::start() {
    material = getComponent<MeshRenderer>();
    const MeshRenderer* renderer = require(material, "material");
    if (!renderer) {
        return;
    }
    const Vec4 own = renderer->material().color;
    litColour = own + (Vec4(Vec3(kWarmHighlight), own.a) - own) * kPulseTowardsHighlight;
    startHit();
}

Routine Coins::startHit() {
    co_await seconds(kArmSeconds);
    hitAct = true;
}

void Coins::onContactBegin(const Contact& contact) {
    // Coins bumping into each other do not pulse; anything else does, every time.
    if (!contact.otherHasTag("coin") && !colorSet()) {
        return;
    }
    if (contact.otherHasTag("zemin") && hitAct) {
        rgdAndCollSet();
    }
}

bool Coins::colorSet() {
    Tweens* tweens = require(Tweens::of(engine()), "the tween service");
    MeshRenderer* renderer = require(material, "material");
    if (!tweens || !renderer) {
        return false;
    }
    // Between whatever colour the coin shows when the pulse first runs (its own, or one an earlier pulse
    // lit it to) and its lit colour: every pulse stays on the way from the one to the other.
    sequence = tweens->sequence()
                   .append(tweens->colorTo(*renderer, litColour, kPulseSeconds).setEase(Ease::InOutSine))
                   .setLoops(-1, LoopType::Yoyo);
    return true;
}

Routine Coins::rgdAndCollSet() {
    co_await seconds(kSettleSeconds);
    Rigidbody* body = require(getComponent<Rigidbody>(), "the coin's Rigidbody");
    if (!body) {
        co_return;
    }
    body->setKinematic(true);
    Collider* collider = require(getComponent<Collider>(), "the coin's collider");
    if (!collider) {
        co_return;
    }
    collider->setTrigger(true);
}

void Coins::onTriggerEnter(const TriggerEntry& entry) {
    if (!entry.otherHasTag("hamster")) {
        return;
    }
    // Killed where it is: an endless pulse cannot be completed, so the coin keeps the colour it had.
    sequence.kill();
    leaveThePlay();
    coinMove();
}

void Coins::leaveThePlay() {
    // A collected coin is only a picture on its way to the board. It leaves the physics as it is picked
    // up, not when it arrives: how far away the board (and the camera it rides on) happens to be must not
    // change when the world loses a body, or the play would depend on the view.
    if (Rigidbody* body = getComponent<Rigidbody>()) {
        body->setEnabled(false);
    }
}

Routine Coins::coinMove() {
    float speed = 1.0f;
    for (;;) {
        // Looked up afresh every frame: the board may move (it rides on the camera), or go.
        Transform* parent = transform().parent();
        auto* group = require(parent ? parent->object().getComponent<CoinCollecting>() : nullptr,
                              "the CoinCollecting of the coin's parent");
        SceneObject* board = group ? require(group->scoreBoard, "its group's scoreBoard") : nullptr;
        if (!board) {
            co_return;
        }
        const Vec3 target = board->transform().position();
        const Vec3 here = transform().position();
        if (glm::distance(here, target) <= kArrivedWithin) {
            break;
        }
        const float dt = engine().time().deltaTime;
        speed += dt;
        transform().rotate(Vec3(1.0f, 0.0f, 0.0f), kSpinPerFrame, Space::Self);
        transform().setPosition(moveTowards(here, target, speed * kFlightSpeed * dt));
        transform().setLocalScale(transform().localScale() - Vec3(dt * kShrinkPerSecond));
        co_await nextFrame();
    }
    GameManager* hub = hubOf(*this);
    if (!hub) {
        co_return;
    }
    hub->updateGold();
    transform().setParent(nullptr);
    // Its pulses end with it, in this frame.
    object().destroy();
}

}  // namespace scurry::game
