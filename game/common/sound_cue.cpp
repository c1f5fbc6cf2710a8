/*
 * Plays a one-off cue through the engine's sound service, testing for an unset clip before looking
 * the service up and keying the failure warning by clip name.
 */
#include "game/common/sound_cue.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace scurry::game {

void playCue(Component& from, const SoundRef& clip) {
    if (clip.empty()) {
        return;
    }
    Audio* audio = from.require(from.engine().services().find<Audio>(), "the sound service");
    if (!audio) {
        return;
    }
    std::string error;
    if (!audio->play(clip.name, 1.0f, error)) {
        from.warnOnce("cue " + clip.name, error);
    }
}

}  // namespace scurry::game
