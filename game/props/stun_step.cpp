#include "game/props/stun_step.h"

#include "engine/core/component.h"
#include "engine/core/contact.h"
#include "game/enemies/cat_control.h"

namespace scurry::game {

CatControl* catToStun(Component& prop, const Contact& contact) {
    if (!contact.otherHasTag("cat") || !contact.bodyObject) {
        return nullptr;
    }
    CatControl* cat = prop.require(contact.bodyObject->getComponent<CatControl>(),
                                   "the CatControl of " + contact.bodyObject->path());
    if (!cat || !cat->hitActive) {
        return nullptr;
    }
    cat->hitActive = false;
    return cat;
}

}  // namespace scurry::game
