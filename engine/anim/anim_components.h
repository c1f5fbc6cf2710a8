#pragma once

#include "engine/anim/animator.h"
#include "engine/anim/character_motion.h"
#include "engine/anim/platform_motion.h"
#include "engine/assets/component_registry.h"

namespace scurry {

/// Animator ("parameters": {"speed": "float", "Idle": "bool", "sad": "trigger", ...}), CharacterMotion
/// and PlatformMotion with their tuning fields.
void registerAnimComponents(ComponentRegistry& registry);

}  // namespace scurry
