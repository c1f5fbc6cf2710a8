#pragma once

// Which way an object faces, and contacts made by hand, for tests that drive components directly.

#include "engine/core/contact.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace scurry::test_support {

/// The object's yaw in degrees, in (-180, 180].
inline float yawOf(const SceneObject& object) {
    const float y = object.transform().eulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
}

/// A contact with `other`, its collider and its body on the same object, as a component's
/// onContactBegin hears it.
inline Contact touching(SceneObject& other) {
    Contact contact;
    contact.colliderObject = &other;
    contact.bodyObject = &other;
    return contact;
}

}  // namespace scurry::test_support
