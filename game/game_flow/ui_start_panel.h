#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"

namespace scurry {
class ComponentRegistry;
}

namespace scurry::game {

/// The start panel: slides in from off the left edge to the middle of the screen, shows the start
/// button, pulses for a second, stays until the player's tap has hidden the start button, and then
/// slides out past the right edge. Its position is the element's
/// pivot in screen pixels. A reload of the level scene plays it again from the beginning.
class UIStartPanel : public Component {
public:
    /// The pulse that runs while the start button is first shown.
    TweenHandle sequence;
    /// The panel's local scale as the level scene gives it, taken before the first frame.
    Vec3 oldScale{1.0f};

    static void registerType(ComponentRegistry& registry);

    void start() override;

private:
    Routine panelPosition();
    /// One frame of a slide: the time so far grows by the frame and the panel moves its share of the
    /// way to the x that `targetX` picks for the screen (in whole pixels). False without input.
    bool slideStep(float& t, int (*targetX)(glm::ivec2 screen));
    /// Whether the hub's start button is there and shown: the player has not tapped yet.
    bool startButtonShown();
};

}  // namespace scurry::game
