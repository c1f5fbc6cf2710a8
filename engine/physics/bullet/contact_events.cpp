#include "engine/physics/bullet/contact_events.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/physics_bodies.h"
#include "engine/physics/rigidbody.h"

namespace scurry {

namespace {

// A pair starts touching when a point comes within a hair of the surface, and stays touching while a
// point stays within the wider band: resting contacts hover around zero and would otherwise begin again
// and again. Not zero itself: a body pushed along by another (a walker leaning on the mouse) is held
// a fraction of a millimetre clear by the solver step after step, and would never be met.
constexpr float kStartsTouching = 0.001f;
constexpr float kStillTouching = 0.01f;

std::uint64_t solidId(const PhysicsRecord& record, const PhysicsPiece& piece) {
    return record.kind == PhysicsRecord::Kind::Body ? record.body->physicsId() : piece.collider->physicsId();
}

template <class Event, class Hook, class Listeners>
void tell(const Listeners& listeners, const Event& event, Hook hook) {
    for (int l = 0; l < listeners.count; ++l) {
        SceneObject* listener = listeners.objects[static_cast<std::size_t>(l)];
        // A handler may add components; those hear from the next event on.
        const std::size_t count = listener->components().size();
        for (std::size_t i = 0; i < count; ++i) {
            Component& component = *listener->components()[i];
            if (component.isActiveAndEnabled()) {
                (component.*hook)(event);
            }
        }
    }
}

Contact contactWith(const PhysicsRecord& record, const PhysicsPiece& piece, Vec3 point) {
    Contact contact;
    contact.collider = piece.collider;
    contact.colliderObject = &piece.collider->object();
    contact.rigidbody = record.kind == PhysicsRecord::Kind::Body ? record.body : nullptr;
    contact.bodyObject = contact.rigidbody ? &contact.rigidbody->object() : contact.colliderObject;
    contact.point = point;
    return contact;
}

TriggerEntry entryOf(const PhysicsPiece& piece) {
    return TriggerEntry{piece.collider, &piece.collider->object()};
}

/// The touches the lists first make room for.
constexpr std::size_t kTouchRoom = 256;

}  // namespace

/// The collider's own object, and the body's object when the collider belongs to a body further up.
ContactEvents::Listeners ContactEvents::listenersOf(const PhysicsRecord& record, const PhysicsPiece& piece) {
    Listeners listeners;
    listeners.objects[0] = &piece.collider->object();
    listeners.count = 1;
    if (record.body && &record.body->object() != listeners.objects[0]) {
        listeners.objects[1] = &record.body->object();
        listeners.count = 2;
    }
    return listeners;
}

void ContactEvents::afterStep(btDispatcher& dispatcher) {
    collect(dispatcher);
    started_.clear();
    std::set_difference(current_.begin(), current_.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(started_),
                        [](const Touch& x, const Touch& y) { return x.key() < y.key(); });
    std::swap(touching_, current_);
    // Everything is read out of the Bullet side first: a handler may change the scene, and a query
    // it makes rebuilds what the touches point into.
    deliveries_.clear();
    for (const Touch& touch : started_) {
        addDeliveries(touch, deliveries_);
    }
    for (const Delivery& delivery : deliveries_) {
        if (delivery.trigger) {
            tell(delivery.listeners, delivery.entry, &Component::onTriggerEnter);
        } else {
            tell(delivery.listeners, delivery.contact, &Component::onContactBegin);
        }
    }
}

void ContactEvents::collect(btDispatcher& dispatcher) {
    current_.clear();
    auto wasTouching = [this](const Touch& touch) {
        return std::binary_search(touching_.begin(), touching_.end(), touch,
                                  [](const Touch& x, const Touch& y) { return x.key() < y.key(); });
    };
    const int count = dispatcher.getNumManifolds();
    // At most one touch a manifold. The lists swap and refill every step: they grow together, with room
    // to spare, rather than a touch at a time as play brings things into contact.
    const auto most = static_cast<std::size_t>(count);
    if (current_.capacity() < most || touching_.capacity() < most) {
        const std::size_t room = std::max<std::size_t>(2 * most, kTouchRoom);
        current_.reserve(room);
        touching_.reserve(room);
        started_.reserve(room);
        deliveries_.reserve(2 * room);
    }
    for (int m = 0; m < count; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        if (manifold.getNumContacts() == 0) {
            continue;
        }
        const auto* recordA = static_cast<const PhysicsRecord*>(manifold.getBody0()->getUserPointer());
        const auto* recordB = static_cast<const PhysicsRecord*>(manifold.getBody1()->getUserPointer());
        if (!recordA || !recordB) {
            continue;
        }
        int deepest = 0;
        for (int p = 1; p < manifold.getNumContacts(); ++p) {
            if (manifold.getContactPoint(p).getDistance() < manifold.getContactPoint(deepest).getDistance()) {
                deepest = p;
            }
        }
        const btManifoldPoint& point = manifold.getContactPoint(deepest);
        Touch touch;
        touch.a = Side{recordA, &recordA->piece(point.m_index0)};
        touch.b = Side{recordB, &recordB->piece(point.m_index1)};
        touch.trigger =
            recordA->kind == PhysicsRecord::Kind::Trigger || recordB->kind == PhysicsRecord::Kind::Trigger;
        touch.first =
            touch.trigger ? touch.a.piece->collider->physicsId() : solidId(*recordA, *touch.a.piece);
        touch.second =
            touch.trigger ? touch.b.piece->collider->physicsId() : solidId(*recordB, *touch.b.piece);
        if (touch.first > touch.second) {
            std::swap(touch.first, touch.second);
            std::swap(touch.a, touch.b);
        }
        touch.point = physics::toGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        touch.manifold = m;
        const float distance = point.getDistance();
        if (distance < kStartsTouching || (distance < kStillTouching && wasTouching(touch))) {
            current_.push_back(touch);
        }
    }
    // Several manifolds may stand for one pair (a body's colliders each touch): keep the first. The
    // manifold's place breaks ties, so an in-place sort keeps the order a stable one would.
    std::sort(current_.begin(), current_.end(), [](const Touch& x, const Touch& y) {
        return std::tie(x.trigger, x.first, x.second, x.manifold) <
               std::tie(y.trigger, y.first, y.second, y.manifold);
    });
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Touch& x, const Touch& y) { return x.key() == y.key(); }),
                   current_.end());
}

void ContactEvents::addDeliveries(const Touch& touch, std::vector<Delivery>& out) {
    const Side& a = touch.a;
    const Side& b = touch.b;
    if (touch.trigger) {
        out.push_back(Delivery{listenersOf(*a.record, *a.piece), true, {}, entryOf(*b.piece)});
        out.push_back(Delivery{listenersOf(*b.record, *b.piece), true, {}, entryOf(*a.piece)});
        return;
    }
    out.push_back(
        Delivery{listenersOf(*a.record, *a.piece), false, contactWith(*b.record, *b.piece, touch.point), {}});
    out.push_back(
        Delivery{listenersOf(*b.record, *b.piece), false, contactWith(*a.record, *a.piece, touch.point), {}});
}

}  // namespace scurry
