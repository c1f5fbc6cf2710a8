#pragma once

#include "game/common/ragdoll.h"

namespace scurry {
class ComponentRegistry;
}  // namespace scurry

namespace scurry::game {

/// The human going limp: when the mouse bumps into it or enters its trigger volume, or by hand with G.
/// Its own walking code is left running on the root body.
class HumanRagdoll : public Ragdoll {
public:
    static void registerType(ComponentRegistry& registry);

    void onContactBegin(const Contact& contact) override;
    void onTriggerEnter(const TriggerEntry& entry) override;
};

}  // namespace scurry::game
