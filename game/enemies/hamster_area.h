#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace scurry {
class ComponentRegistry;
}  // namespace scurry

namespace scurry::game {

class HamsterControl;

/// The space about the hamster, on a child of the hamster's object with a trigger collider. A cat
/// entering it sets the hamster running; once that cat is more than 3.5 m from this object the hamster
/// stops being driven.
class HamsterArea : public Component {
public:
    /// A distance check is running. Checks started by several entries share it: the first to find
    /// the cat far enough ends them all.
    bool checkActive = false;

    static void registerType(ComponentRegistry& registry);

    void onTriggerEnter(const TriggerEntry& entry) override;

private:
    /// Once a frame, until the cat is far enough or another check found it so.
    Routine distanceCheck(Ref<SceneObject> cat);
    /// The HamsterControl on the parent object, or nullptr after a warning.
    HamsterControl* hamster();
};

}  // namespace scurry::game
