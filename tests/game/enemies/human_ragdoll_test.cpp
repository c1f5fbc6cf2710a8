// The human going limp: three ways in (the mouse bumping into it, the mouse entering its trigger
// volume, the test key G), each leaving it in the same limp settings but for the capsule and the
// mouse's own walk.

#include <functional>

#include <gtest/gtest.h>

#include "game/enemies/human_ragdoll.h"
#include "tests/support/ragdoll_figure.h"

namespace scurry::game {
namespace {

using test_support::RagdollFigure;

/// The human, and a mouse whose model carries its own animation controller.
struct Human : RagdollFigure {
    // The mouse stands 3 m away with its collider disabled, so physics makes no contact of its own
    // and each touch comes from the helpers below. Its Animator sits on a child, so the ragdoll
    // has to look below the touched object to stop the mouse's walk. The closing step lets the
    // components start before a test acts.
    Human() : RagdollFigure("Human", "human") {
        ragdoll = &root->addComponent<HumanRagdoll>();
        mouse = &object("Hamster", Vec3(3.0f, 0.0f, 0.0f));
        mouse->setTag("mouse");
        mouseCollider = &mouse->addComponent<CapsuleCollider>();
        mouseCollider->setEnabled(false);
        mouseAnimator = &object("Model", Vec3(3.0f, 0.0f, 0.0f), mouse).addComponent<Animator>();
        steps(1);
    }

    // Retags the one mouse, so the same object can stand in for a cat, and calls the contact
    // handler directly. The tag stays until the next helper call changes it.
    void bumpedBy(const char* tag) {
        mouse->setTag(tag);
        Contact contact;
        contact.collider = mouseCollider;
        contact.colliderObject = mouse;
        contact.bodyObject = mouse;
        ragdoll->onContactBegin(contact);
    }
    void enteredBy(const char* tag) {
        mouse->setTag(tag);
        ragdoll->onTriggerEnter(TriggerEntry{mouseCollider, mouse});
    }

    HumanRagdoll* ragdoll = nullptr;
    SceneObject* mouse = nullptr;
    CapsuleCollider* mouseCollider = nullptr;
    Animator* mouseAnimator = nullptr;
};

// Checks what the three ways in have in common. The capsule and the mouse's Animator are left to
// the caller, because their expected values depend on the way in.
void expectLimp(const Human& human) {
    EXPECT_TRUE(human.partsLoose());
    EXPECT_FALSE(human.animator->enabled());
    EXPECT_FALSE(human.rootBody->isKinematic());
    EXPECT_FALSE(human.rootBody->detectCollisions());
    EXPECT_FALSE(human.rootBody->useGravity()) << "colliding with nothing, it would sink through the floor";
    EXPECT_EQ(human.animator->transform().parent(), nullptr) << "the model leaves the root, which walks on";
}

TEST(HumanRagdollTest, ThreeWaysInEachMakeItLimp) {
    struct Case {
        const char* what;
        std::function<void(Human&)> act;
        bool capsuleOn;
        bool mouseWalks;
    };
    const Case cases[] = {
        {"the mouse bumps into it", [](Human& h) { h.bumpedBy("mouse"); }, true, true},
        {"the mouse enters its trigger", [](Human& h) { h.enteredBy("mouse"); }, true, false},
        {"the test key", [](Human& h) { h.pressKey("G"); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new figure, since nothing here brings a limp one back to life.
        Human human;
        EXPECT_TRUE(human.partsHeld()) << "alive until then";
        EXPECT_TRUE(human.capsule->enabled());
        c.act(human);
        // The two touches have already reached their handlers, but a pressed key needs a frame in
        // which to be read.
        human.steps(1);
        expectLimp(human);
        EXPECT_EQ(human.capsule->enabled(), c.capsuleOn);
        EXPECT_EQ(human.mouseAnimator->enabled(), c.mouseWalks);
    }
}

TEST(HumanRagdollTest, OnlyTheMouseSetsItOffAndASecondTouchRepeatsTheSameSettings) {
    Human human;
    human.bumpedBy("cat");
    // The tag is compared as it stands: "hamster" does not count as "mouse", even though the
    // object is named Hamster.
    human.enteredBy("hamster");
    human.steps(1);
    EXPECT_TRUE(human.partsHeld());
    EXPECT_TRUE(human.animator->enabled());
    EXPECT_TRUE(human.mouseAnimator->enabled());

    human.enteredBy("mouse");
    human.steps(1);
    // Both settings are turned against what the first entry left. If a second entry were ignored
    // because the human is already limp, the capsule would stay off and the mouse's Animator on.
    human.capsule->setEnabled(false);
    human.mouseAnimator->setEnabled(true);
    human.enteredBy("mouse");
    human.steps(1);
    expectLimp(human);
    EXPECT_TRUE(human.capsule->enabled());
    EXPECT_FALSE(human.mouseAnimator->enabled());
}

}  // namespace
}  // namespace scurry::game
