#pragma once

#include <string_view>

#include "engine/core/ref.h"

namespace scurry {
class Component;
class Rigidbody;
}  // namespace scurry

namespace scurry::game {

// A character passing through another for a moment: its component's routine calls the first, waits,
// then calls the second (the cat for 0.5 s, the human for 0.1 s). Overlapping passes each run on
// their own: the first to end makes the character solid again.

/// The first collider on `character`'s object off, `body` without gravity and held at its height.
/// False, after a warning naming `bodyField` or the collider, when either is missing.
bool startPassingThrough(Component& character, const Ref<Rigidbody>& body, std::string_view bodyField);
/// Solid again: the collider on, gravity on, the rotation frozen.
void endPassingThrough(Component& character, const Ref<Rigidbody>& body, std::string_view bodyField);

}  // namespace scurry::game
