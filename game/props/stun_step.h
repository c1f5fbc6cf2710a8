#pragma once

namespace scurry {
class Component;
struct Contact;
}  // namespace scurry

namespace scurry::game {

class Stunnable;

/// The stun that furniture deals a cat running into it. When the contact's other body is tagged "cat"
/// and it takes the hit (it can be stunned now), returns it for `prop` to stun (and push off from);
/// otherwise nullptr. A cat already stunned is left alone, so one stun runs at a time; a "cat" that
/// cannot be stunned is warned about once by `prop`.
Stunnable* catToStun(Component& prop, const Contact& contact);

}  // namespace scurry::game
