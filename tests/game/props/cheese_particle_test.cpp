// A cheese piece leaves its parent and goes one second after its first frame.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "game/props/cheese_particle.h"

namespace scurry::game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Burst {
    // Rounds to the nearest whole frame, as the float division may land just under one: 0.95 s
    // gives 57 frames, 0.1 s gives 6.
    void framesFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            engine.frame(kFrame);
        }
    }
    SceneObject& piece(const char* name, SceneObject& parent) {
        SceneObject& made = scene.createObject(name, &parent.transform());
        made.addComponent<CheeseParticle>();
        return made;
    }

    // Members are initialised in declaration order: the scene needs the engine, and the root needs
    // the scene.
    Engine engine{1, false};
    Scene& scene = engine.createEmptyScene("Burst");
    SceneObject& root = scene.createObject("Cheese Burst");
};

TEST(CheeseParticleTest, APieceIsRemovedAloneOneSecondAfterItsFirstFrame) {
    Burst burst;
    // A Ref tests false once its object is destroyed, where a raw pointer would dangle.
    Ref<SceneObject> piece = &burst.piece("Piece", burst.root);
    Ref<SceneObject> crumb = &burst.scene.createObject("Crumb", &piece->transform());
    Ref<SceneObject> sibling = &burst.scene.createObject("Sibling", &burst.root.transform());
    Ref<SceneObject> hidden = &burst.piece("Hidden", burst.root);
    // Deactivated before any frame runs, so its second has not begun.
    hidden->setActive(false);

    // The two runs bracket the second: 57 frames stop short of it, 63 end 0.05 s past it.
    burst.framesFor(0.95f);
    EXPECT_TRUE(piece);
    burst.framesFor(0.1f);
    EXPECT_FALSE(piece);
    EXPECT_FALSE(crumb) << "with its children";
    EXPECT_TRUE(sibling);
    // Sibling and Hidden are the two left.
    EXPECT_EQ(burst.root.transform().childCount(), 2) << "the parent keeps its other children";

    // A piece made hidden waits for its first frame.
    EXPECT_TRUE(hidden);
    hidden->setActive(true);
    burst.framesFor(0.95f);
    EXPECT_TRUE(hidden);
    burst.framesFor(0.1f);
    EXPECT_FALSE(hidden);
}

TEST(CheeseParticleTest, APieceWhoseParentGoesFirstGoesWithIt) {
    Burst burst;
    Ref<SceneObject> piece = &burst.piece("Piece", burst.root);
    burst.framesFor(0.5f);
    // Only 30 frames in, so the piece is still waiting out its second when the parent goes.
    burst.root.destroy();
    burst.framesFor(1.0f);
    EXPECT_FALSE(piece);
}

}  // namespace
}  // namespace scurry::game
