#include "game/props/stun_step.h"

#include "engine/core/component.h"
#include "engine/core/contact.h"
#include "engine/core/scene_object.h"
#include "game/common/stunnable.h"

namespace scurry::game {

Stunnable* catToStun(Component& prop, const Contact& contact) {
    if (!contact.otherHasTag("cat") || !contact.bodyObject) {
        return nullptr;
    }
    // Every touch by a cat asks: the warning's text is only made for a cat without its control.
    Stunnable* cat = contact.bodyObject->getComponent<Stunnable>();
    if (!cat) {
        prop.require(cat, "the CatControl of " + contact.bodyObject->path());
        return nullptr;
    }
    return cat->takeStunningHit() ? cat : nullptr;
}

}  // namespace scurry::game
