// The mouse going limp: its parts come loose, and a cat's touch pushes every body of it away from the
// cat and up, once per touch.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/player/mouse_ragdoll.h"
#include "tests/support/log_lines.h"
#include "tests/support/ragdoll_figure.h"
#include "tests/support/vector_near.h"

namespace scurry::game {
namespace {

using test_support::RagdollFigure;

/// The mouse, upright and falling free, with a trigger child as its extra collider, and a cat to touch it.
struct Mouse : RagdollFigure {
    Mouse() : RagdollFigure("Hamster", "mouse") {
        SceneObject& extra = object("Collector", root->transform().position(), root);
        extraCollider = &extra.addComponent<SphereCollider>();
        extraCollider->setTrigger(true);
        ragdoll = &root->addComponent<MouseRagdoll>();
        ragdoll->childColl = &extra;
        SceneObject& catObject = object("Cat", Vec3(5.0f, 0.0f, 0.0f));
        catObject.setTag("cat");
        catCollider = &catObject.addComponent<BoxCollider>();
        // Only its place counts: the touches are told by the test, and the cat's box stays out of the way.
        catCollider->setEnabled(false);
        steps(1);
    }

    /// A touch by the object standing `offset` from the mouse, tagged `tag`, as the physics world tells it.
    void touchedAt(Vec3 offset, const char* tag = "cat") {
        catCollider->object().setTag(tag);
        catCollider->transform().setPosition(root->transform().position() + offset);
        Contact contact;
        contact.collider = catCollider;
        contact.colliderObject = &catCollider->object();
        contact.bodyObject = &catCollider->object();
        ragdoll->onContactBegin(contact);
    }

    /// Every body still, then one step: what each gains is the push and gravity.
    void oneStepFromRest() {
        for (const Ref<Rigidbody>& body : ragdoll->childrenRigidbody) {
            body->setVelocity(Vec3(0.0f));
        }
        steps(1);
    }

    MouseRagdoll* ragdoll = nullptr;
    SphereCollider* extraCollider = nullptr;
    BoxCollider* catCollider = nullptr;
};

/// The speed one physics step gives a free body of `mass` under `force` and gravity.
Vec3 afterOneStep(Vec3 force, float mass) {
    return (force / mass + kGravity) * Engine(1, false).time().fixedDeltaTime;
}

TEST(MouseRagdollTest, AliveFromTheFirstFrameWithItsPartsHeld) {
    Mouse mouse;
    EXPECT_TRUE(mouse.partsHeld());
    EXPECT_FALSE(mouse.rootBody->isKinematic());
    EXPECT_TRUE(mouse.rootBody->detectCollisions());
    EXPECT_TRUE(mouse.capsule->enabled());
    EXPECT_TRUE(mouse.extraCollider->enabled());
    EXPECT_TRUE(mouse.animator->enabled());
    EXPECT_EQ(mouse.ragdoll->animator.get(), mouse.animator) << "found on the model below the mouse";
    EXPECT_EQ(mouse.ragdoll->childrenRigidbody.size(), 3u) << "the root and its two parts";
    EXPECT_EQ(mouse.ragdoll->childrenCollider.size(), 4u) << "capsule, two parts and the extra collider";
}

TEST(MouseRagdollTest, ACatsTouchPushesEveryBodyTheSameAwayFromTheCatAndUp) {
    struct Case {
        const char* what;
        Vec3 cat;
        Vec3 force;
    };
    constexpr float kDiagonal = 200.0f * 0.70710678f;
    const Case cases[] = {
        {"cat to the west", Vec3(-2.0f, 0.0f, 0.0f), Vec3(200.0f, 50.0f, 0.0f)},
        {"cat to the north-east", Vec3(1.0f, 0.0f, 1.0f), Vec3(-kDiagonal, 50.0f, -kDiagonal)},
        {"cat where the mouse is: the lift alone", Vec3(0.0f), Vec3(0.0f, 50.0f, 0.0f)},
        {"cat standing taller, to the west: along the floor", Vec3(-2.0f, 0.75f, 0.0f),
         Vec3(200.0f, 50.0f, 0.0f)},
        {"cat right above: the lift alone", Vec3(0.0f, 0.75f, 0.0f), Vec3(0.0f, 50.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mouse mouse;
        mouse.touchedAt(c.cat);
        mouse.oneStepFromRest();
        EXPECT_TRUE(mouse.partsLoose());
        EXPECT_EQ(test_support::countExactLines(mouse.engine().log(), LogLevel::Info, "collision"), 1);
        for (Rigidbody* part : mouse.parts) {
            EXPECT_TRUE(test_support::nearVector(part->velocity(),
                                                 afterOneStep(c.force, RagdollFigure::kPartMass), 1e-3f));
        }
        // The root is pushed too, and stays dynamic but collides with nothing and no longer falls.
        const float step = mouse.engine().time().fixedDeltaTime;
        EXPECT_TRUE(test_support::nearVector(mouse.rootBody->velocity(),
                                             c.force / RagdollFigure::kRootMass * step, 1e-3f));
        EXPECT_FALSE(mouse.rootBody->useGravity());
        EXPECT_FALSE(mouse.rootBody->isKinematic());
        EXPECT_FALSE(mouse.rootBody->detectCollisions());
        EXPECT_TRUE(mouse.capsule->enabled()) << "back on after a touch";
        EXPECT_FALSE(mouse.extraCollider->enabled());
        EXPECT_FALSE(mouse.animator->enabled());
        EXPECT_EQ(mouse.animator->transform().parent(), nullptr)
            << "the model with the parts leaves the root";
        EXPECT_EQ(mouse.extraCollider->transform().parent(), &mouse.root->transform())
            << "a child without parts stays";
    }
}

TEST(MouseRagdollTest, ASecondTouchPushesAgainAndPutsTheCapsuleBackOn) {
    Mouse mouse;
    mouse.touchedAt(Vec3(-2.0f, 0.0f, 0.0f));
    mouse.steps(1);
    mouse.capsule->setEnabled(false);
    mouse.touchedAt(Vec3(0.0f, 0.0f, -3.0f));
    mouse.oneStepFromRest();
    for (Rigidbody* part : mouse.parts) {
        EXPECT_TRUE(test_support::nearVector(
            part->velocity(), afterOneStep(Vec3(0.0f, 50.0f, 200.0f), RagdollFigure::kPartMass), 1e-3f));
    }
    EXPECT_TRUE(mouse.capsule->enabled());
    EXPECT_EQ(test_support::countExactLines(mouse.engine().log(), LogLevel::Info, "collision"), 2);
}

TEST(MouseRagdollTest, TheTestKeyBeforeAnyCatMakesItLimpWithoutAPush) {
    Mouse mouse;
    mouse.pressKey("G");
    mouse.steps(1);
    mouse.oneStepFromRest();
    EXPECT_TRUE(mouse.partsLoose());
    for (Rigidbody* part : mouse.parts) {
        EXPECT_TRUE(test_support::nearVector(part->velocity(),
                                             afterOneStep(Vec3(0.0f), RagdollFigure::kPartMass), 1e-4f));
    }
    EXPECT_FALSE(mouse.capsule->enabled()) << "no touch puts it back";
    EXPECT_FALSE(mouse.extraCollider->enabled());
    EXPECT_FALSE(mouse.animator->enabled());
    EXPECT_EQ(test_support::countExactLines(mouse.engine().log(), LogLevel::Info, "collision"), 0);
}

TEST(MouseRagdollTest, TouchesByAnythingButACatChangeNothing) {
    for (const char* tag : {"human", "wall", "hamster", ""}) {
        SCOPED_TRACE(tag);
        Mouse mouse;
        mouse.touchedAt(Vec3(-1.0f, 0.0f, 0.0f), tag);
        mouse.steps(1);
        EXPECT_TRUE(mouse.partsHeld());
        EXPECT_TRUE(mouse.rootBody->detectCollisions());
        EXPECT_TRUE(mouse.animator->enabled());
        EXPECT_FALSE(mouse.ragdoll->cat);
    }
}

}  // namespace
}  // namespace scurry::game
