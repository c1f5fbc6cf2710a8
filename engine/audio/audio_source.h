#pragma once

#include <string>

#include "engine/assets/sound_ref.h"
#include "engine/core/component.h"

namespace scurry {

class ComponentRegistry;
void registerAudioComponents(ComponentRegistry& registry);

/// Plays one of the game's sounds from its object: a pop, a chime, a burst of confetti.
/// Each play() is a voice of its own, so quick plays overlap rather than cut each other off.
class AudioSource : public Component {
public:
    /// The sound's name, as in sounds/NAME.wav.
    const std::string& clip() const { return clip_.name; }
    void setClip(std::string name) { clip_.name = std::move(name); }
    float volume() const { return volume_; }
    void setVolume(float volume) { volume_ = volume; }
    bool playOnAwake() const { return playOnAwake_; }

    /// Plays the clip from its start at the source's volume, unless the source is switched off or its
    /// object inactive. A clip that is unset or cannot be had, or a missing sound service, is warned
    /// about once and nothing plays.
    void play();

    void awake() override;

private:
    friend void registerAudioComponents(ComponentRegistry& registry);

    SoundRef clip_;
    float volume_ = 1.0f;
    bool playOnAwake_ = false;
};

}  // namespace scurry
