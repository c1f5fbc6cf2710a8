#include "game/props/stun_step.h"

#include "engine/core/component.h"
#include "engine/core/contact.h"
#include "game/enemies/cat_control.h"

namespace scurry::game {

CatControl* catToStun(Component& prop, const Contact& contact) {
    if (!contact.otherHasTag("cat") || !contact.bodyObject) {
        return nullptr;
    }
    // Every touch by a cat asks: the warning's text is only made for a cat without its control.
    CatControl* cat = contact.bodyObject->getComponent<CatControl>();
    if (!cat) {
        prop.require(cat, "the CatControl of " + contact.bodyObject->path());
        return nullptr;
    }
    if (!cat->hitActive) {
        return nullptr;
    }
    cat->hitActive = false;
    return cat;
}

}  // namespace scurry::game
