#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace scurry {
class Collider;
class Rigidbody;
}  // namespace scurry

namespace scurry::game {

/// Every T on `root` and on its active descendants, in hierarchy order (the object itself first). A
/// prop gathers its colliders and rigid bodies this way once, when it is created, and keeps the lists:
/// pieces added or shown later are not in them.
template <class T>
std::vector<Ref<T>> gatherInChildren(const SceneObject& root) {
    std::vector<Ref<T>> gathered;
    for (T* found : root.getComponentsInChildren<T>()) {
        gathered.emplace_back(found);
    }
    return gathered;
}

// Switches applied to a gathered list; pieces removed since they were gathered are passed over.
void setCollidersEnabled(const std::vector<Ref<Collider>>& colliders, bool enabled);
void setBodiesKinematic(const std::vector<Ref<Rigidbody>>& bodies, bool kinematic);
/// Loose (true): the colliders on, the bodies detecting collisions and dynamic. Held (false): colliders
/// off, bodies kinematic and detecting nothing, so that they go where their transforms put them.
void setPartsLoose(const std::vector<Ref<Collider>>& colliders, const std::vector<Ref<Rigidbody>>& bodies,
                   bool loose);

}  // namespace scurry::game
