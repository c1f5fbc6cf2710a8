#pragma once

namespace scurry {
class Component;
struct Contact;
}  // namespace scurry

namespace scurry::game {

class CatControl;

/// The stun that furniture deals a cat running into it. When the contact's other body is tagged "cat"
/// and its CatControl can be stunned now (`hitActive`), clears that `hitActive` and returns the cat
/// for `prop` to stun (and push off from); otherwise nullptr. A cat already stunned is left alone, so
/// one stun runs at a time; a "cat" without a CatControl is warned about once by `prop`.
CatControl* catToStun(Component& prop, const Contact& contact);

}  // namespace scurry::game
