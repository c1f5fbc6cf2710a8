/*
 * Picks the object whose tag is tested. Without one, a static string is returned, so the reference
 * stays valid after the call.
 */
#include "engine/core/contact.h"

#include "engine/core/scene_object.h"

namespace scurry {

namespace {
const std::string kNoTag;
}  // namespace

const std::string& Contact::otherTag() const {
    const SceneObject* tagged = bodyObject ? bodyObject : colliderObject;
    return tagged ? tagged->tag() : kNoTag;
}

const std::string& TriggerEntry::otherTag() const {
    return colliderObject ? colliderObject->tag() : kNoTag;
}

}  // namespace scurry
