// What a virtual camera follows and looks at, and how level files set it up.

#include <gtest/gtest.h>

#include "engine/assets/instantiate.h"
#include "engine/assets/scene_file.h"
#include "engine/core/pose_smoothing.h"
#include "engine/render/render_frame.h"
#include "tests/support/camera_scene.h"
#include "tests/support/drawn_shape.h"

namespace scurry {
namespace {

using test_support::sameShot;

class VirtualCameraTest : public test_support::CameraScene {};

constexpr float kFrame = 1.0f / 60.0f;

TEST_F(VirtualCameraTest, ATargetNamedIsFoundWhenItArrivesAndAgainWhenItIsReplaced) {
    VirtualCamera& chase = shot("Chase", Vec3(0, 10, 0), Vec3(30, 0, 0), 10);
    // The names are set while no such object exists; the camera must hold its own pose until one
    // appears.
    chase.setFollowName("Hamster");
    chase.setLookAtName("Hamster");
    chase.setOffset(Vec3(0, 3, -4));
    // Its lower priority keeps it from driving the view, yet it must follow all the same, ready
    // for when it is chosen.
    VirtualCamera& side = shot("Side", Vec3(0), Vec3(0, 270, 0), 1);
    side.setFollowName("Hamster");
    side.setOffset(Vec3(5, 1, 0));
    // Copied so that the later comparison is against the rotation it started with.
    const Quat sideRotation = side.transform().rotation();

    engine.frame(kFrame);
    EXPECT_EQ(chase.transform().position(), Vec3(0, 10, 0)) << "nothing to follow yet";
    EXPECT_TRUE(sameShot(view(), {Vec3(0, 10, 0), fromEuler(Vec3(30, 0, 0)), 60.0f}));

    // Brought in by a level after the scene loaded.
    SceneObject* hamster = &scene->createObject("Hamster");
    // Two positions show that the camera keeps following after it first finds the target, and that
    // with no damping set it arrives in the same frame.
    for (const Vec3 at : {Vec3(2, 0, 5), Vec3(3, 0.5f, 7)}) {
        hamster->transform().setPosition(at);
        engine.frame(kFrame);
        EXPECT_TRUE(approxEqual(eye->position(), at + Vec3(0, 3, -4)));
        EXPECT_TRUE(approxEqual(eye->forward(), glm::normalize(at - eye->position())));
        // A level right axis means no roll, however the camera is pitched or turned towards the
        // target.
        EXPECT_NEAR(eye->right().y, 0.0f, 1e-6f) << "the view stays level";
        EXPECT_TRUE(approxEqual(side.transform().position(), at + Vec3(5, 1, 0)));
        EXPECT_EQ(side.transform().rotation(), sideRotation) << "no look-at target: its own rotation";
    }

    // The replacement arrives before the next frame, so the camera never sees a frame without a
    // target and must still let go of the old object.
    hamster->destroy();
    hamster = &scene->createObject("Hamster");
    hamster->transform().setPosition(Vec3(-1, 0, 0));
    engine.frame(kFrame);
    EXPECT_TRUE(approxEqual(eye->position(), Vec3(-1, 3, -4)));

    SceneObject& cheese = scene->createObject("Cheese");
    cheese.transform().setPosition(Vec3(6, 0, 0));
    // The name "Hamster" is still set and still matches an object, so this shows which of the two
    // wins; following goes on by name.
    chase.setLookAt(&cheese);
    engine.frame(kFrame);
    EXPECT_TRUE(approxEqual(eye->forward(), glm::normalize(Vec3(6, 0, 0) - eye->position())))
        << "a target set directly comes before the name";
}

TEST_F(VirtualCameraTest, ATargetMovedByPhysicsIsFollowedWhereItIsDrawn) {
    // Between two steps the cart is shown short of where its last step left it, and turned a little.
    struct ShownBehind : PoseSmoothing {
        const SceneObject* cart = nullptr;
        bool shownPose(const SceneObject& object, Vec3& position, Quat& rotation) const override {
            // Only the cart has a smoothed pose. For the rider the answer is false, so its drawn
            // place has to come from its parent's shown pose.
            if (&object != cart) {
                return false;
            }
            position = object.transform().position() - Vec3(0, 0, 0.5f);
            rotation = object.transform().rotation() * angleAxis(20.0f, Vec3(0, 1, 0));
            return true;
        }
    } smoothing;
    SceneObject& cart = scene->createObject("Cart");
    cart.transform().setPosition(Vec3(1, 0, 4));
    smoothing.cart = &cart;
    SceneObject& rider = test_support::drawnShape(*scene, "Rider", Primitive::Cube, Vec3(0), Vec4(1));
    rider.transform().setParent(&cart.transform(), false);
    // Sitting one unit to the side, the rider is moved by the cart's shown turn as well as by its
    // shift.
    rider.transform().setLocalPosition(Vec3(1, 0.5f, 0));
    VirtualCamera& chase = shot("Chase", Vec3(0), Vec3(0), 10);
    chase.setFollow(&rider);
    chase.setOffset(Vec3(0, 2, -3));
    // Provided under the interface's type, since that is what the engine's code looks up.
    engine.services().provide<PoseSmoothing>(smoothing);

    engine.frame(kFrame);
    RenderFrameBuilder builder;
    const RenderFrame& frame = builder.build(*scene, 1.0f);
    // The model matrix stores columns, so its fourth one is the place where the rider is drawn.
    const Vec3 drawnRider(frame.opaque.at(0).instances.at(0).model[3]);
    EXPECT_TRUE(approxEqual(frame.cameraPosition, drawnRider + Vec3(0, 2, -3)));
    // Guards the check above: if both places were equal, a camera that ignored smoothing would
    // pass too.
    EXPECT_FALSE(approxEqual(drawnRider, rider.transform().position())) << "the test shows a difference";
    // The smoothing object is local to this test while the engine belongs to the fixture and
    // outlives it, so the service must go first.
    engine.services().withdraw<PoseSmoothing>();
}

TEST_F(VirtualCameraTest, DampingCatchesUpWithoutOvershooting) {
    SceneObject& target = scene->createObject("Target");
    VirtualCamera& chase = shot("Chase", Vec3(0), Vec3(0), 10);
    chase.setFollow(&target);
    chase.setDamping(0.3f);
    target.transform().setPosition(Vec3(2, 0, 0));
    engine.frame(kFrame);
    // There is nothing to catch up from on the first frame, so damping does not apply yet.
    EXPECT_EQ(eye->position(), Vec3(2, 0, 0)) << "met where the target is at first";

    target.transform().setPosition(Vec3(12, 0, 0));
    float last = 2.0f;
    // Two seconds of frames: x may only grow from 2 and may never pass 12, which rules out both
    // swinging back and overshooting.
    for (int i = 0; i < 120; ++i) {
        engine.frame(kFrame);
        const float x = eye->position().x;
        EXPECT_GE(x, last);
        EXPECT_LE(x, 12.0f);
        last = x;
        if (i == 0) {
            EXPECT_GT(x, 2.0f);
            // Less than 2 of the 10 units in the first frame, so the damping is really at work.
            EXPECT_LT(x, 4.0f) << "one frame does not get it far";
        }
    }
    EXPECT_NEAR(last, 12.0f, 1e-2f);

    // In full chase towards a target far off, the target stops just ahead: the camera stops there too.
    target.transform().setPosition(Vec3(-10, 0, 0));
    // A tenth of a second lets the camera pick up speed before the target stops.
    frames(6, kFrame);
    // The camera is moving towards negative x, so 0.05 less is just ahead of it. At speed a single
    // frame could carry it past, hence the lower bound below.
    const float stop = eye->position().x - 0.05f;
    target.transform().setPosition(Vec3(stop, 0, 0));
    engine.frame(kFrame);
    EXPECT_GE(eye->position().x, stop);
}

TEST_F(VirtualCameraTest, ALevelFileSetsUpTheCameras) {
    ComponentRegistry registry;
    registerRenderComponents(registry);
    registerCameraComponents(registry);
    SceneFileReader reader{registry, {}};
    std::vector<LoadError> errors;
    // The first camera names its follow target by path and its look-at target by name; the second
    // follows a name that no object has and gives its look-at as null, so it should keep its own
    // pose.
    auto description = reader.parse(R"({"objects": [
        {"name": "Level", "children": [{"name": "Hamster", "position": [1, 0, 2]}]},
        {"name": "Follow Cam", "components": [{"type": "VirtualCamera", "priority": 1,
            "follow": "Level/Hamster", "offset": [0, 3, -4], "lookAtName": "Hamster", "fieldOfView": 45,
            "damping": 0}]},
        {"name": "Finish Cam", "position": [0, 5, 0], "rotation": [90, 0, 0], "components": [
            {"type": "VirtualCamera", "priority": 0, "followName": "Goal", "lookAt": null}]}]})",
                                    "scenes/Game.json", "Game", SceneFileKind::Scene, errors);
    ASSERT_TRUE(description) << describe(errors);
    instantiate(*description, *scene);
    auto* follow = scene->find("Follow Cam")->getComponent<VirtualCamera>();
    auto* finish = scene->find("Finish Cam")->getComponent<VirtualCamera>();
    // The path is already resolved to the object after instantiation, whereas the names below are
    // merely stored.
    EXPECT_EQ(follow->follow(), scene->find("Hamster"));
    EXPECT_EQ(follow->lookAtName(), "Hamster");
    EXPECT_EQ(finish->followName(), "Goal");

    engine.frame(kFrame);
    EXPECT_EQ(brain.liveCamera(), follow);
    // The hamster at (1, 0, 2) plus the offset (0, 3, -4).
    EXPECT_TRUE(approxEqual(eye->position(), Vec3(1, 3, -2)));
    EXPECT_FLOAT_EQ(lens->fieldOfView, 45.0f);
    finish->setPriority(2);
    // The first frame shows the old view and the other sixty make up the one-second blend.
    frames(61, kFrame);
    EXPECT_EQ(brain.liveCamera(), finish);
    // The file gives this camera no field of view, so the 60 is the default.
    EXPECT_TRUE(sameShot(view(), {Vec3(0, 5, 0), fromEuler(Vec3(90, 0, 0)), 60.0f}));

    // A misspelt field fails the whole file instead of being skipped, and the error names the
    // component and the field as written.
    EXPECT_FALSE(reader.parse(R"({"objects": [{"name": "Cam", "components": [
        {"type": "VirtualCamera", "prority": 3}]}]})",
                              "scenes/Game.json", "Game", SceneFileKind::Scene, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].field, "VirtualCamera.prority");
}

}  // namespace
}  // namespace scurry
