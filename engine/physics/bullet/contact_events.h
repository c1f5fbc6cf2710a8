#pragma once

// Contact-begin and trigger-enter events: after each step the pairs whose Bullet manifolds hold a
// touching point are compared with the previous step's, and each new pair is told to both sides.

#include <array>
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/core/contact.h"

class btDispatcher;

namespace scurry {

struct PhysicsPiece;
struct PhysicsRecord;

/// Its lists are kept from step to step, so a step allocates nothing once they have grown.
class ContactEvents {
public:
    /// Reads the pairs touching after a step and delivers an event for each pair that was not touching
    /// after the step before. Handlers must not step the world again from inside.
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
        /// The manifold's place in Bullet's list: of several manifolds for one pair, the first counts.
        int manifold = 0;

        auto key() const { return std::tie(trigger, first, second); }
    };

    /// The objects that hear about one side's events: the collider's own, and its body's if different.
    struct Listeners {
        std::array<SceneObject*, 2> objects{};
        int count = 0;
    };

    /// One side's objects and what they are told.
    struct Delivery {
        Listeners listeners;
        bool trigger = false;
        Contact contact;
        TriggerEntry entry;
    };

    void collect(btDispatcher& dispatcher);
    static Listeners listenersOf(const PhysicsRecord& record, const PhysicsPiece& piece);
    static void addDeliveries(const Touch& touch, std::vector<Delivery>& out);

    std::vector<Touch> touching_;
    std::vector<Touch> current_;
    std::vector<Touch> started_;
    std::vector<Delivery> deliveries_;
};

}  // namespace scurry
