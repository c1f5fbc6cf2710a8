#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace scurry {
class ComponentRegistry;
}  // namespace scurry

namespace scurry::game {

/// The projectile of the aim: `Go` copies the aim's curve and flies along it, sample after sample, at
/// `speed`, stopping on each sample it reaches in a frame, so it passes at most one a frame. At the
/// last sample it stays, and goes on logging its position every frame for as long as it lives: its
/// template decides when it goes.
class Bullet : public Component {
public:
    std::vector<Ref<SceneObject>> points = std::vector<Ref<SceneObject>>(3);
    int numPoints = 30;
    std::vector<Vec3> positions = std::vector<Vec3>(30, Vec3(0.0f));
    float speed = 0.0f;  ///< m/s, given by Go
    /// The sample being approached.
    int n = 0;
    /// Ends the flight when set; nothing sets it.
    bool arrived = false;
    std::vector<Ref<SceneObject>> visibleTargets;

    static void registerType(ComponentRegistry& registry);

    /// Takes the curve of the scene's ArtilleryController, moves onto its first sample and flies.
    void Go(float _speed);
    /// Each frame, the first at once: a step along the curve, until `arrived`.
    Routine BezierMove();
    /// One step towards positions[n] of at most speed × frame time, logged as "position, sample".
    void QuadraticMove();
};

}  // namespace scurry::game
