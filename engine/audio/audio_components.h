#pragma once

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_source.h"

namespace scurry {

/// AudioSource with its file fields: "clip" (a sound), "volume", "playOnAwake".
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace scurry
