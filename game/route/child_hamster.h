#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace scurry {
class Animator;
class ComponentRegistry;
}  // namespace scurry

namespace scurry::game {

/// A child hamster at the finish: told where the finish point is, it walks there at 1 m/s with its
/// walk animation and stands still 0.4 m short of it for the rest of the level. Its object also has a
/// rigid body and an animation controller with a float "speed".
class ChildHamster : public Component {
public:
    /// Where to walk; given by HamsterMovePosition.
    Ref<SceneObject> finishPoint;
    /// The controller on this object; looked up by HamsterMovePosition.
    Ref<Animator> animator;

    static void registerType(ComponentRegistry& registry);

    /// Starts the walk to `finPoint`. A child already within 0.4 m stops in the same call.
    void HamsterMovePosition(SceneObject& finPoint);

private:
    Routine childHamsterMove();
};

}  // namespace scurry::game
