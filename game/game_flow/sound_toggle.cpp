/*
 * Keeps the stored sound choice, the audio service and the label in step. awake() and Toggle()
 * both hand the choice to apply(), which mutes or unmutes the service. The label follows the
 * service's muted state in each late update, not the stored value.
 */
#include "game/game_flow/sound_toggle.h"

#include "engine/assets/component_registry.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/text.h"

namespace scurry::game {

void SoundToggle::registerType(ComponentRegistry& registry) {
    registry.add<SoundToggle>("SoundToggle", "Game flow")
        .field("label", &SoundToggle::label, "the `Text` that says whether the sound is on")
        .field("onText", &SoundToggle::onText, "what the label says while the sound is on")
        .field("offText", &SoundToggle::offText, "what the label says while the sound is off")
        .operation("Toggle", &SoundToggle::Toggle,
                   "turns every sound off or back on and keeps the choice in the settings store");
}

void SoundToggle::awake() {
    apply(soundOn());
}

bool SoundToggle::soundOn() {
    const SettingsStore* settings = require(engine().services().find<SettingsStore>(), "the settings store");
    // Without a store the sound counts as on; with one, any value other than 0 means off.
    return !settings || settings->getInt(kKey) == 0;
}

void SoundToggle::Toggle() {
    SettingsStore* settings = require(engine().services().find<SettingsStore>(), "the settings store");
    if (!settings) {
        return;
    }
    // Worked out before the write: with 1 stored, soundOn() is false, so `on` is true, 0 is stored
    // and the sound is unmuted.
    const bool on = !soundOn();
    settings->setInt(kKey, on ? 0 : 1);
    apply(on);
}

void SoundToggle::apply(bool on) {
    if (Audio* audio = require(engine().services().find<Audio>(), "the sound service")) {
        audio->setMuted(!on);
    }
}

void SoundToggle::lateUpdate() {
    Text* out = label.get();
    if (!out) {
        return;
    }
    const Audio* audio = engine().services().find<Audio>();
    // Without an audio service the label says `onText`.
    const std::string& says = audio && audio->muted() ? offText : onText;
    if (out->text() != says) {
        out->setText(says);
    }
}

}  // namespace scurry::game
