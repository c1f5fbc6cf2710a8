#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace scurry {
class ComponentRegistry;
class RectTransform;
}  // namespace scurry

namespace scurry::game {

/// The "drag to steer" hint of a level whose `LevelBrief` asks for it: from the tap that starts play until
/// the player's first drag, `hint` shows, its `finger` pressing and dragging up the screen again and
/// again. Once the player has dragged, the hint is gone for the rest of the level. Put it on an object
/// that stays active; `hint` starts hidden.
class DragHint : public Component {
public:
    Ref<SceneObject> hint;
    Ref<RectTransform> finger;
    /// How far the finger drags each time (unit: canvas units).
    float reach = 170.0f;
    /// How long one press and drag takes (unit: s).
    float period = 1.4f;

    static void registerType(ComponentRegistry& registry);

    void start() override;
    void update() override;

    /// Whether the player has dragged since the level began.
    bool dragged() const { return dragged_; }

private:
    bool wanted_ = false;
    bool dragged_ = false;
    Vec2 pressedAt_{0.0f};
    Vec2 fingerStart_{0.0f};
    float shownFor_ = 0.0f;
    void watchTheFinger();
    void moveTheFinger(float dt);
};

}  // namespace scurry::game
