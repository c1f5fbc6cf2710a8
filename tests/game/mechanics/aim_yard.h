#pragma once

// The level scene playing the "Aim Yard" in place of its stored level, the finger played by the test
// one frame at a time.

#include "engine/core/scene.h"
#include "game/game_flow/level_manager.h"
#include "game/mechanics/artillery_controller.h"
#include "game/mechanics/bullet.h"
#include "tests/support/shipped_level.h"

namespace scurry::game {

class AimYard : public ShippedLevel {
public:
    AimYard() : ShippedLevel(Vec2(1080.0f, 1920.0f), "Aim Yard") {
        frame();
        Scene& scene = *session.engine().scene();
        if (auto* levels = scene.findObjectOfType<LevelManager>()) {
            yard = levels->LevelsPrefab.get();
        }
        aim = scene.findObjectOfType<ArtilleryController>();
    }

    Scene& scene() { return *session.engine().scene(); }
    Vec3 point(int index) { return aim->points[static_cast<std::size_t>(index)]->transform().position(); }
    Vec3 figure() { return aim->player->transform().position(); }
    /// The projectile flying, or nullptr.
    Bullet* projectile() { return scene().findObjectOfType<Bullet>(); }
    void hold(int frames) {
        for (int i = 0; i < frames; ++i) {
            frame();
        }
    }

    SceneObject* yard = nullptr;
    ArtilleryController* aim = nullptr;
};

}  // namespace scurry::game
