#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace scurry {
class ComponentRegistry;
class VirtualCamera;
}  // namespace scurry

namespace scurry::game {

/// Keeps the view of the `VirtualCamera` on its object to the level: once the level's floor is in the
/// scene, the camera keeps what it sees within the floor and the walls (levelFloorArea), judged with
/// the screen's shape; each frame it keeps the followed mouse, and every cat within `catReach` of it,
/// on screen and out from under the top `hudTop` of the screen.
class LevelFraming : public Component {
public:
    /// How near a cat must be to the mouse to be kept in view (unit: m).
    float catReach = 5.0f;
    /// The share of the screen's height, from the top, that the bar of counters covers.
    float hudTop = 0.1f;

    static void registerType(ComponentRegistry& registry);

    void lateUpdate() override;

private:
    Ref<VirtualCamera> camera_;
    bool framed_ = false;
    std::vector<Ref<SceneObject>> cats_;
    std::vector<Vec3> kept_;
};

}  // namespace scurry::game
