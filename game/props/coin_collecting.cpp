#include "game/props/coin_collecting.h"

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/common/gathered_bodies.h"

namespace scurry::game {

namespace {
/// From the first frame to the throw.
constexpr float kThrowAfterSeconds = 0.1f;
/// How long the drag rises, and by how much per second; then it drops to kLandingDrag.
constexpr float kBrakeSeconds = 0.5f;
constexpr float kDragPerSecond = 10.0f;
constexpr float kLandingDrag = 1.0f;
}  // namespace

void CoinCollecting::registerType(ComponentRegistry& registry) {
    registry.add<CoinCollecting>("CoinCollecting", "Props")
        .field("scoreBoard", &CoinCollecting::scoreBoard,
               "where its collected coins fly to, e.g. `{\"scene\": \"Main Camera/Score Board\"}`")
        .field("radius", &CoinCollecting::radius, "")
        .unit("m")
        .unread()
        .field("power", &CoinCollecting::power,
               "the burst: 0.1 s after the group first becomes active, each body under it is pushed for one "
               "0.02 s step by r × power × (0 to 2, 2 or 3, -1 to 1) in world axes, r from 1 to 1.5; their "
               "drag then rises by 10 a second for 0.5 s, and then the colliders under it are turned on and "
               "the drag set to 1")
        .unit("N");
}

void CoinCollecting::start() {
    leaveMovingHolder();
    childrenCollider = gatherInChildren<Collider>(object());
    childrenRigidbody = gatherInChildren<Rigidbody>(object());
    coinForce();
}

void CoinCollecting::leaveMovingHolder() {
    const Transform* holder = transform().parent();
    if (!holder || !holder->object().getComponentInParent<Rigidbody>()) {
        return;
    }
    // Hidden in a table's piece, the group would carry its coins along with that piece once they have
    // settled (held still, they go where their parent goes): tossed about with the broken table, they
    // would end under the floor. It stays where it bursts.
    transform().setParent(nullptr, true);
}

Routine CoinCollecting::coinForce() {
    co_await seconds(kThrowAfterSeconds);
    Random& random = engine().random();
    // A coin gone since it was gathered still takes its draws but gets no force, and the others land.
    for (const Ref<Rigidbody>& gathered : childrenRigidbody) {
        // One statement each: the draws are taken in the order a, b, c, r.
        const int a = random.range(-1, 2);
        const int b = random.range(1, 3);
        const int c = random.range(-1, 2);
        const float r = random.range(1.0f, 1.5f);
        if (Rigidbody* body = gathered.get()) {
            body->addForce(Vec3(r * power * static_cast<float>(a + 1), r * power * static_cast<float>(b + 1),
                                r * power * static_cast<float>(c)));
        }
    }
    float elapsed = 0.0f;
    do {
        const float dt = engine().time().deltaTime;
        elapsed += dt;
        for (const Ref<Rigidbody>& gathered : childrenRigidbody) {
            if (Rigidbody* body = gathered.get()) {
                body->setDrag(body->drag() + kDragPerSecond * dt);
            }
        }
        co_await nextFrame();
    } while (elapsed < kBrakeSeconds);
    setCollidersEnabled(childrenCollider, true);
    for (const Ref<Rigidbody>& gathered : childrenRigidbody) {
        if (Rigidbody* body = gathered.get()) {
            body->setDrag(kLandingDrag);
        }
    }
}

}  // namespace scurry::game
