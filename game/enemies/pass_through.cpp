#include "game/enemies/pass_through.h"

#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace scurry::game {

Routine passThrough(Component& character, Ref<Rigidbody> body, std::string bodyField, float duration) {
    Collider* collider = character.getComponent<Collider>();
    Rigidbody* held = character.require(body, bodyField);
    if (!character.require(collider, "a collider") || !held) {
        co_return;
    }
    collider->setEnabled(false);
    held->setUseGravity(false);
    held->setConstraints(RigidbodyConstraints{RigidbodyConstraints::FreezePositionY});
    co_await seconds(duration);
    collider = character.getComponent<Collider>();
    held = character.require(body, bodyField);
    if (!collider || !held) {
        co_return;
    }
    collider->setEnabled(true);
    held->setUseGravity(true);
    held->setConstraints(RigidbodyConstraints{});
    held->setConstraints(RigidbodyConstraints{RigidbodyConstraints::FreezeRotation});
}

}  // namespace scurry::game
