/*
 * Two halves of one switch: the first takes away a character's collider, gravity and vertical
 * movement, the second gives them back. Nothing is saved in between, so the second sets fixed
 * values.
 */
#include "game/enemies/pass_through.h"

#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace scurry::game {

bool startPassingThrough(Component& character, const Ref<Rigidbody>& body, std::string_view bodyField) {
    Collider* collider = character.getComponent<Collider>();
    Rigidbody* held = character.require(body, bodyField);
    // Both parts are looked up before anything changes, so a false return leaves the character as
    // it was.
    if (!character.require(collider, "a collider") || !held) {
        return false;
    }
    collider->setEnabled(false);
    held->setUseGravity(false);
    held->setConstraints(RigidbodyConstraints{RigidbodyConstraints::FreezePositionY});
    return true;
}

void endPassingThrough(Component& character, const Ref<Rigidbody>& body, std::string_view bodyField) {
    Collider* collider = character.getComponent<Collider>();
    Rigidbody* held = character.require(body, bodyField);
    if (!collider || !held) {
        return;
    }
    collider->setEnabled(true);
    held->setUseGravity(true);
    held->setConstraints(RigidbodyConstraints{});
    // Whatever constraints the body had before the pass, it ends with this one.
    held->setConstraints(RigidbodyConstraints{RigidbodyConstraints::FreezeRotation});
}

}  // namespace scurry::game
