// The platform throw: the hub's O and P announcements make the platform on that side jump and fling a
// figure standing there towards (0, 10, 10), which loses the level without telling the other loss
// observers.

#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/animator.h"
#include "engine/camera/virtual_camera.h"
#include "engine/input/input_system.h"
#include "game/game_flow/game_manager.h"
#include "game/game_flow/globals.h"
#include "game/mechanics/input_handler.h"
#include "game/mechanics/platform_controller.h"
#include "tests/support/finger_source.h"
#include "tests/support/physics_scene.h"
#include "tests/support/recording_observer.h"
#include "tests/support/vector_near.h"

namespace scurry::game {
namespace {

/// A figure on a stand (its parent), its pelvis a free body off the figure's origin, with no gravity
/// and nothing to touch, so that its velocity shows the throw alone; two platforms either side of the
/// centre line and one on it; the level in play.
class ThrowScene : public test_support::PhysicsScene {
public:
    static constexpr float kPelvisMass = 40.0f;
    static constexpr Vec3 kPelvisOffset{0.3f, 0.5f, -0.2f};

    explicit ThrowScene(Vec3 figureAt) {
        inputSystem.setSource(&keys);
        hub.followCam = &object("Follow Camera", Vec3(0.0f)).addComponent<VirtualCamera>();
        hub.finishCam = &object("Finish Camera", Vec3(0.0f)).addComponent<VirtualCamera>();
        hub.successPanel = &object("Success Panel", Vec3(0.0f));
        hub.failPanel = &object("Fail Panel", Vec3(0.0f));
        hub.Add_LoseObserver(watcher);
        // Below the figure and turned, so that a figure taken off it shows whether it kept its place.
        stand = &object("Stand", figureAt - Vec3(0.0f, 0.5f, 0.0f));
        stand->transform().setRotation(fromEuler(Vec3(0.0f, 30.0f, 0.0f)));
        figure = &object("Figure", figureAt, stand);
        SceneObject& hip = object("Pelvis", figureAt + kPelvisOffset, figure);
        hip.addComponent<SphereCollider>();
        pelvis = &hip.addComponent<Rigidbody>();
        pelvis->setMass(kPelvisMass);
        pelvis->setUseGravity(false);
        handler = &addHandler();
        for (float x : {-2.0f, 0.0f, 2.0f}) {
            SceneObject& platform = object("Platform", Vec3(x, 0.0f, 0.0f));
            Animator& animator = platform.addComponent<Animator>();
            animator.addParameter("jump", ParameterKind::Trigger);
            platform.addComponent<PlatformController>();
            platforms.push_back(&animator);
        }
        steps(1);
        globals.isGameActive = true;
        globals.playerControlActive = true;
    }

    InputHandler& addHandler() {
        InputHandler& made = object("Throw", Vec3(0.0f)).addComponent<InputHandler>();
        made.player = figure;
        made.pelvis = &pelvis->object();
        return made;
    }
    /// A test key pressed in the next frame, as the player's keyboard would.
    void press(const char* key) {
        keys.next = [key](Input& pressed) { pressed.pressKey(key); };
        steps(1);
    }
    /// Which of the platforms at x = -2, 0, 2 have their jump set.
    std::vector<bool> jumping() {
        std::vector<bool> set;
        for (Animator* platform : platforms) {
            set.push_back(platform->isTriggerSet("jump"));
        }
        return set;
    }
    bool failShown() { return hub.failPanel->activeSelf(); }

    Input input;
    InputSystem inputSystem{engine(), input};
    test_support::FingerSource keys;
    /// Fresh with each scene, as a new session's are.
    Globals globals;
    GameManager& hub = withGlobals().object("Game Manager", Vec3(0.0f)).addComponent<GameManager>();
    /// Hears the losses the hub tells.
    test_support::RecordingObserver& watcher =
        object("Watcher", Vec3(0.0f)).addComponent<test_support::RecordingObserver>();
    SceneObject* stand = nullptr;
    SceneObject* figure = nullptr;
    Rigidbody* pelvis = nullptr;
    InputHandler* handler = nullptr;
    std::vector<Animator*> platforms;

private:
    /// The scene, once the globals are among the engine's services, as a session provides them.
    ThrowScene& withGlobals() {
        engine().services().provide(globals);
        return *this;
    }
};

/// The velocity an impulse of 5000 towards (0, 10, 10) gives the pelvis of a figure standing at `at`.
Vec3 flungFrom(Vec3 at, float mass = ThrowScene::kPelvisMass) {
    return glm::normalize(Vec3(0.0f, 10.0f, 10.0f) - at) * (5000.0f / mass);
}

TEST(PlatformThrowTest, EachSideThrowsOnlyAFigureStandingOnIt) {
    struct Case {
        const char* what;
        float x;
        const char* key;
        bool thrown;
        bool detached;
        std::vector<bool> jumps;
    };
    const Case cases[] = {
        {"left throw, figure on the left: stays on its stand", -1.5f, "O", true, false, {true, false, false}},
        {"right throw, figure on the right: leaves its stand", 1.5f, "P", true, true, {false, false, true}},
        {"left throw, figure on the right", 1.5f, "O", false, false, {true, false, false}},
        {"right throw, figure on the left", -1.5f, "P", false, false, {false, false, true}},
        {"left throw, figure on the centre line", 0.0f, "O", false, false, {true, false, false}},
        {"right throw, figure on the centre line", 0.0f, "P", false, false, {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec3 at(c.x, 0.5f, 1.0f);
        ThrowScene scene(at);
        scene.press(c.key);
        EXPECT_EQ(scene.jumping(), c.jumps) << "the centre platform never jumps";
        // An impulse: the whole change at once, before any physics step.
        EXPECT_TRUE(
            test_support::near(scene.pelvis->velocity(), c.thrown ? flungFrom(at) : Vec3(0.0f), 1e-3f));
        EXPECT_EQ(scene.figure->transform().parent(), c.detached ? nullptr : &scene.stand->transform());
        EXPECT_TRUE(test_support::near(scene.figure->transform().position(), at)) << "kept where it stood";
        EXPECT_EQ(scene.globals.isGameActive, !c.thrown);
        EXPECT_EQ(scene.globals.playerControlActive, !c.thrown);

        scene.steps(static_cast<int>(2.1f / scene.engine().time().fixedDeltaTime));
        EXPECT_EQ(scene.failShown(), c.thrown) << "the fail panel two seconds after a throw";
        EXPECT_EQ(scene.watcher.count("lose"), 0) << "the loss goes to the manager alone";
    }
}

TEST(PlatformThrowTest, TheImpulseAimsAtTheFixedPointWithTheSameSizeWhateverTheDistance) {
    struct Case {
        const char* what;
        Vec3 at;
        float mass;
    };
    const Case cases[] = {
        {"close to the centre line", Vec3(-0.2f, 0.0f, 0.0f), 40.0f},
        {"far behind and low", Vec3(-30.0f, -5.0f, -40.0f), 40.0f},
        {"beyond the point: back and down", Vec3(-1.0f, 20.0f, 25.0f), 40.0f},
        {"a light pelvis", Vec3(-3.0f, 1.0f, 2.0f), 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThrowScene scene(c.at);
        scene.pelvis->setMass(c.mass);
        scene.press("O");
        // Aimed from the figure's position, not the pelvis's, which stands off it.
        EXPECT_TRUE(test_support::near(scene.pelvis->velocity(), flungFrom(c.at, c.mass), 1e-3f));
        EXPECT_NEAR(glm::length(scene.pelvis->velocity()) * c.mass, 5000.0f, 0.05f);
    }
}

TEST(PlatformThrowTest, TwoHandlersBothThrowAndTheFirstStaysTheInstance) {
    const Vec3 at(-1.0f, 0.5f, 0.0f);
    ThrowScene scene(at);
    InputHandler& second = scene.addHandler();
    scene.steps(1);
    EXPECT_EQ(scene.globals.inputHandler.get(), scene.handler);
    EXPECT_NE(scene.globals.inputHandler.get(), &second);
    // Both handlers and the three platforms, each registered once with each list.
    EXPECT_EQ(scene.hub.leftPlatformUpObservers.size(), 5);
    EXPECT_EQ(scene.hub.rightPlatformUpObservers.size(), 5);

    scene.press("O");
    EXPECT_TRUE(test_support::near(scene.pelvis->velocity(), 2.0f * flungFrom(at), 1e-3f)) << "thrown twice";
    EXPECT_FALSE(scene.globals.isGameActive);
}

}  // namespace
}  // namespace scurry::game
