#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"

namespace scurry {
class ComponentRegistry;
class MeshRenderer;
}  // namespace scurry

namespace scurry::game {

/// Once play has started, lights up `objects` one after another, each a little brighter than its own
/// colour over 0.5 s, then darkens them again from the last to the first, and so on without end. Only
/// one object changes at a time.
class ColorTween : public Component {
public:
    std::vector<Ref<SceneObject>> objects;
    /// The renderer of each entry of `objects`, at the same index, taken when the component is created:
    /// each object's own material, so that the pulse changes only these objects.
    std::vector<Ref<MeshRenderer>> objectsMat;
    /// The pulse, built once.
    TweenHandle sequence;
    Vec4 colorStart{1.0f};
    Vec4 colorEnd{0.8f};
    float duration = 1.0f;

    static void registerType(ComponentRegistry& registry);

    void awake() override;
    void start() override;

    /// Builds and starts the pulse.
    void colorSet();

private:
    Routine startUp();
};

}  // namespace scurry::game
