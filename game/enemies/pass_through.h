#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace scurry {
class Component;
class Rigidbody;
}  // namespace scurry

namespace scurry::game {

/// Lets `character` pass through another character for `duration` seconds: the first collider on its
/// object off, `body` without gravity and held at its height; then solid again, with gravity and its
/// rotation frozen. `bodyField` names `body` in the warning when it is unset. Each call runs on its own:
/// of overlapping ones the first to finish makes the character solid again.
Routine passThrough(Component& character, Ref<Rigidbody> body, std::string bodyField, float duration);

}  // namespace scurry::game
