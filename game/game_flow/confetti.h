#pragma once

#include "engine/assets/sound_ref.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace scurry {
class AudioSource;
class ComponentRegistry;
}  // namespace scurry

namespace scurry::game {

/// The sound of a confetti effect: the clip plays once, as its object comes alive (the finish shows the
/// effect once per win).
class confetti : public Component {
public:
    SoundRef confet;

    static void registerType(ComponentRegistry& registry);

    void start() override;

    AudioSource* audio() const { return audio_.get(); }

private:
    Routine soundSet();

    Ref<AudioSource> audio_;
};

}  // namespace scurry::game
