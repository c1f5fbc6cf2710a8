#pragma once

#include "game/common/ragdoll.h"

namespace scurry {
class ComponentRegistry;
}  // namespace scurry

namespace scurry::game {

/// The mouse going limp. When a cat touches it, its parts come loose and every body of the mouse is
/// pushed once away from that cat and upwards, so that it flies off; the loss itself is the cat's to
/// announce. G makes it limp by hand, without a push until a cat has touched it.
class MouseRagdoll : public Ragdoll {
public:
    /// The cat that touched the mouse last; empty until then.
    Ref<SceneObject> cat;
    Ref<SceneObject> childColl;

    static void registerType(ComponentRegistry& registry);

    void onContactBegin(const Contact& contact) override;

    void RagdollActivate(bool active) override;

private:
    /// The same force on every body: 200 N along the floor from the cat towards the mouse, and 50 N along
    /// the mouse's up.
    void pushAwayFromCat();
};

}  // namespace scurry::game
