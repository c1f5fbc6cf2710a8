#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace scurry {
class ComponentRegistry;
class Text;
}  // namespace scurry

namespace scurry::game {

/// The start panel's sound switch: a button calls `Toggle`, which turns every sound of the game off or
/// back on and keeps the choice in the settings store ("soundOff": 1 when off; absent or 0, on), so it
/// holds across restarts. The stored choice is applied as the scene is built, before anything plays: put
/// it on an object that is active from the start (the switch's button may show later).
class SoundToggle : public Component {
public:
    /// The settings key: 1 while the sound is off.
    static constexpr std::string_view kKey = "soundOff";

    Ref<Text> label;
    std::string onText = "Sound: on";
    std::string offText = "Sound: off";

    static void registerType(ComponentRegistry& registry);

    void awake() override;
    void lateUpdate() override;

    void Toggle();
    /// Whether the sound is on, as stored.
    bool soundOn();

private:
    void apply(bool on);
};

}  // namespace scurry::game
