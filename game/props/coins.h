#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"

namespace scurry {
class ComponentRegistry;
class MeshRenderer;
}  // namespace scurry

namespace scurry::game {

/// A coin of a coin group: thrown out by the group's burst, it lands and settles on the floor as a
/// pickup that no longer moves. Every bump into something but another coin starts a colour pulse on
/// it. A collector tagged "hamster" sends it spinning and shrinking to its group's score board, where it
/// adds one to the gold count and goes.
///
/// Armed 0.7 s after its first frame; the first floor contact after that settles it 0.2 s later
/// (kinematic, its collider a trigger). Before it settles, only a trigger collector reaches it.
class Coins : public Component {
public:
    /// The coin may settle: true from 0.7 s after its first frame on.
    bool hitAct = false;
    /// The renderer whose own material the pulses brighten, so that only this coin changes.
    Ref<MeshRenderer> material;
    /// The pulse built last. Earlier ones keep running beside it until the coin goes.
    TweenHandle sequence;
    /// The brighter gold a pulse lights the coin to: its own colour taken before its first frame, half
    /// way towards a pale warm gold.
    Vec4 litColour{1.0f};

    static void registerType(ComponentRegistry& registry);

    void start() override;
    void onContactBegin(const Contact& contact) override;
    void onTriggerEnter(const TriggerEntry& entry) override;

    /// Builds a new pulse: 0.5 s to `litColour`, 0.5 s back, without end. False when it
    /// cannot be built (no renderer, no tween service).
    bool colorSet();

private:
    Routine startHit();
    Routine rgdAndCollSet();
    /// Takes a collected coin out of the physics, body and collider.
    void leaveThePlay();
    Routine coinMove();
};

}  // namespace scurry::game
