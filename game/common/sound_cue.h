#pragma once

#include "engine/assets/sound_ref.h"

namespace scurry {
class Component;
}

namespace scurry::game {

/// Plays `clip` once for `from`, with no AudioSource of its own: the sound of a moment of play (a tap,
/// a catch, a prop falling). An unset clip plays nothing and says nothing, so a level may leave a
/// moment silent; a clip that cannot be had is warned about once by `from`.
void playCue(Component& from, const SoundRef& clip);

}  // namespace scurry::game
