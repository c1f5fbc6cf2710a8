#include "game/props/cheese_particle.h"

#include "engine/assets/component_registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace scurry::game {

namespace {
constexpr float kLifeSeconds = 1.0f;
}  // namespace

void CheeseParticle::registerType(ComponentRegistry& registry) {
    registry.add<CheeseParticle>("CheeseParticle", "Props")
        .summary("a piece of a cheese burst: removed alone, without its parent, 1 s after its first frame");
}

void CheeseParticle::start() {
    destroying();
}

Routine CheeseParticle::destroying() {
    co_await seconds(kLifeSeconds);
    // Off its parent first, so that only the piece goes and its parent and siblings stay.
    transform().setParent(nullptr);
    object().destroy();
}

}  // namespace scurry::game
