#pragma once

// Contact-begin and trigger-enter events: after each step the pairs whose Bullet manifolds hold a
// touching point are compared with the previous step's, and each new pair is told to both sides.

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/core/contact.h"

class btDispatcher;

namespace scurry {

struct PhysicsPiece;
struct PhysicsRecord;

class ContactEvents {
public:
    /// Reads the pairs touching after a step and delivers an event for each pair that was not touching
    /// after the step before.
    void afterStep(btDispatcher& dispatcher);
    /// Forgets every pair (a new scene).
    void clear() { touching_.clear(); }

private:
    /// One side of a touching pair, as the events describe it.
    struct Side {
        const PhysicsRecord* record = nullptr;
        const PhysicsPiece* piece = nullptr;
    };
    struct Touch {
        bool trigger = false;
        /// Who touches: a body or a fixed collider for solids, the two colliders for triggers. Ids
        /// follow creation order, so pairs are told in a stable order.
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        Side a;
        Side b;
        Vec3 point{0.0f};

        auto key() const { return std::tie(trigger, first, second); }
    };

    /// One side's objects and what they are told.
    struct Delivery {
        std::vector<SceneObject*> listeners;
        bool trigger = false;
        Contact contact;
        TriggerEntry entry;
    };

    void collect(btDispatcher& dispatcher);
    static void addDeliveries(const Touch& touch, std::vector<Delivery>& out);

    std::vector<Touch> touching_;
    std::vector<Touch> current_;
};

}  // namespace scurry
