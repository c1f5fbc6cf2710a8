#include "game/props/rack_hit.h"

#include "engine/assets/component_registry.h"
#include "engine/core/contact.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/common/sound_cue.h"
#include "game/common/stunnable.h"
#include "game/props/stun_step.h"

namespace scurry::game {

namespace {
/// How fast the knocked rack is turned about its forward axis (unit: degrees per second).
constexpr float kTiltRate = 100.0f;
/// How long it is turned before it is let go (unit: s).
constexpr float kTiltSeconds = 0.5f;
}  // namespace

void RackHit::registerType(ComponentRegistry& registry) {
    registry.add<RackHit>("RackHit", "Props")
        .summary(
            "a rack that the mouse or a cat tips over once, turning it about its own forward axis for 0.5 s "
            "before it falls; needs a `Rigidbody` on its own object")
        .field("topple", &RackHit::topple, "played as the rack starts to tip; none: silent");
}

void RackHit::onContactBegin(const Contact& contact) {
    if (hitActive && (contact.otherHasTag("cat") || contact.otherHasTag("mouse"))) {
        Rigidbody* body = require(getComponent<Rigidbody>(), "a rigid body");
        if (!body) {
            return;
        }
        body->setKinematic(true);
        hitActive = false;
        rot();
    }
    if (Stunnable* cat = catToStun(*this, contact)) {
        cat->_stuning();
    }
}

Routine RackHit::rot() {
    log().info("rottt");
    playCue(*this, topple);
    float elapsed = 0.0f;
    do {
        const float step = engine().time().deltaTime;
        elapsed += step;
        transform().rotate(Vec3(0.0f, 0.0f, 1.0f), kTiltRate * step, Space::Self);
        co_await nextFrame();
    } while (elapsed < kTiltSeconds);
    Rigidbody* body = require(getComponent<Rigidbody>(), "a rigid body");
    if (!body) {
        co_return;
    }
    body->setKinematic(false);
}

}  // namespace scurry::game
