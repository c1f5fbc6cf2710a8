// Which virtual camera drives the view, and how the view goes from one to the next.

#include <gtest/gtest.h>

#include "tests/support/camera_scene.h"

namespace scurry {
namespace {

using test_support::mixShots;
using test_support::sameShot;
using test_support::Shot;

// Runs whole engine frames and compares the resulting view with the shot of the camera that should
// be live. Tests make cameras, change their priority or whether they are on, then run a frame
// before looking at the view again. Unless a test sets the blend to zero, a change between cameras
// takes one second, and the frame that notices it still shows the old view. At 0.25 s a frame a
// blend therefore takes five frames: one to start it and four to finish.
class CameraBrainTest : public test_support::CameraScene {};

constexpr float kFrame = 1.0f / 60.0f;

TEST_F(CameraBrainTest, TheHighestPriorityAmongCamerasThatCanRunDrivesTheView) {
    // With no blend a change shows in full after one frame, so the view can be compared with the
    // live camera directly.
    brain.setBlendSeconds(0.0f);
    VirtualCamera& follow = shot("Follow", Vec3(0, 2, -5), Vec3(10, 0, 0), 10, 50.0f);
    VirtualCamera& finish = shot("Finish", Vec3(4, 2, 0), Vec3(0, 270, 0), 5, 70.0f);
    engine.frame(kFrame);
    EXPECT_EQ(brain.liveCamera(), &follow);
    EXPECT_TRUE(sameShot(view(), shotOf(follow)));

    // One more than Follow's 10 is enough to take over.
    finish.setPriority(11);
    engine.frame(kFrame);
    EXPECT_EQ(brain.liveCamera(), &finish);
    EXPECT_TRUE(sameShot(view(), shotOf(finish)));

    finish.setEnabled(false);
    engine.frame(kFrame);
    EXPECT_EQ(brain.liveCamera(), &follow) << "a disabled camera is passed over";

    finish.setEnabled(true);
    SceneObject& stand = scene->createObject("Stand");
    stand.setActive(false);
    // Finish stays enabled itself; only its new parent is inactive, which must rule it out just
    // the same.
    finish.transform().setParent(&stand.transform());
    engine.frame(kFrame);
    EXPECT_EQ(brain.liveCamera(), &follow) << "so is one under an inactive object";

    stand.setActive(true);
    engine.frame(kFrame);
    EXPECT_EQ(brain.liveCamera(), &finish);
}

TEST_F(CameraBrainTest, OnATieTheCameraSwitchedOnLastWins) {
    brain.setBlendSeconds(0.0f);
    VirtualCamera& first = shot("First", Vec3(0), Vec3(0), 3);
    VirtualCamera& second = shot("Second", Vec3(1), Vec3(0), 3);
    engine.frame(kFrame);
    EXPECT_EQ(brain.liveCamera(), &second) << "switched on together: the one made last";

    // Off and on again makes First the latest to be switched on, though its priority and its place
    // in creation order have not changed.
    first.setEnabled(false);
    engine.frame(kFrame);
    first.setEnabled(true);
    engine.frame(kFrame);
    EXPECT_EQ(brain.liveCamera(), &first);

    // The same through the object's active state instead of the component's enabled flag.
    second.object().setActive(false);
    engine.frame(kFrame);
    second.object().setActive(true);
    engine.frame(kFrame);
    EXPECT_EQ(brain.liveCamera(), &second);
}

TEST_F(CameraBrainTest, AChangeEasesInAndOutTowardsTheNewCameraAsItMoves) {
    VirtualCamera& from = shot("From", Vec3(0, 2, 0), Vec3(20, 0, 0), 10, 60.0f);
    VirtualCamera& to = shot("To", Vec3(8, 4, 0), Vec3(0, 90, 0), 5, 40.0f);
    engine.frame(0.25f);
    EXPECT_TRUE(sameShot(view(), shotOf(from))) << "the first camera cuts in";
    EXPECT_FALSE(brain.isBlending());

    // Taken before the change, since this is the fixed end of the blend; the other end is read
    // afresh after every frame.
    const Shot start = shotOf(from);
    to.setPriority(20);
    engine.frame(0.25f);
    EXPECT_TRUE(brain.isBlending());
    EXPECT_TRUE(sameShot(view(), start)) << "the change shows first where the view was";

    // The eased weight after each quarter of the second; the new camera keeps moving meanwhile.
    const float eased[] = {0.15625f, 0.5f, 0.84375f};
    // The weights follow 3t² - 2t³: t = 0.25 gives 0.1875 - 0.03125 = 0.15625. The target moves to
    // x = 9, 10 and 11, and the expected mix uses its position of that frame, so a blend towards a
    // remembered pose would fail.
    for (int i = 0; i < 3; ++i) {
        to.transform().setPosition(Vec3(8.0f + float(i + 1), 4, 0));
        engine.frame(0.25f);
        EXPECT_TRUE(sameShot(view(), mixShots(start, shotOf(to), eased[i]))) << "after " << 0.25f * (i + 1);
    }
    to.transform().setPosition(Vec3(12, 4, 0));
    engine.frame(0.25f);
    EXPECT_FALSE(brain.isBlending());
    EXPECT_TRUE(sameShot(view(), shotOf(to))) << "at one second the view is the new camera's";
    // With the blend over, the view must follow a moving camera with no lag or leftover easing.
    to.transform().setPosition(Vec3(13, 4, 1));
    engine.frame(0.25f);
    EXPECT_TRUE(sameShot(view(), shotOf(to)));
}

TEST_F(CameraBrainTest, AChangeDuringABlendStartsAgainFromWhereTheViewIs) {
    VirtualCamera& a = shot("A", Vec3(0, 2, 0), Vec3(0, 0, 0), 10, 60.0f);
    VirtualCamera& b = shot("B", Vec3(10, 2, 0), Vec3(0, 120, 0), 5, 30.0f);
    engine.frame(0.25f);
    b.setPriority(20);
    // The first of these frames starts the blend at weight 0, the second reaches 0.25 s and the
    // third 0.5 s, where the eased weight is also 0.5.
    frames(3, 0.25f);
    const Shot halfway = view();
    ASSERT_TRUE(sameShot(halfway, mixShots(shotOf(a), shotOf(b), 0.5f)));

    // 30 beats B's 20. The new blend must start from the mixed shot, which is neither camera's
    // own.
    a.setPriority(30);
    engine.frame(0.25f);
    EXPECT_EQ(brain.liveCamera(), &a);
    EXPECT_TRUE(sameShot(view(), halfway)) << "no jump at the change";
    // Half a second into the second blend, counted from the frame that noticed the change.
    frames(2, 0.25f);
    EXPECT_TRUE(sameShot(view(), mixShots(halfway, shotOf(a), 0.5f)));
    frames(2, 0.25f);
    EXPECT_TRUE(sameShot(view(), shotOf(a)));
}

TEST_F(CameraBrainTest, AChangeAskedToCutCutsOnceAndTheNextBlendsAgain) {
    VirtualCamera& from = shot("From", Vec3(0, 2, 0), Vec3(20, 0, 0), 10);
    VirtualCamera& to = shot("To", Vec3(8, 4, 0), Vec3(0, 90, 0), 5);
    engine.frame(kFrame);
    // Asked for a frame early, so the request has to outlast a frame in which the live camera
    // stays the same.
    brain.cutNextChange();
    engine.frame(kFrame);
    EXPECT_TRUE(sameShot(view(), shotOf(from))) << "no change yet, so the cut waits";
    to.setPriority(20);
    engine.frame(kFrame);
    EXPECT_FALSE(brain.isBlending());
    EXPECT_TRUE(sameShot(view(), shotOf(to)));
    // The cut was used up by the change before, so this one blends.
    from.setPriority(30);
    engine.frame(kFrame);
    EXPECT_TRUE(brain.isBlending());
}

TEST_F(CameraBrainTest, EachScenesFirstCameraCutsIn) {
    shot("Old", Vec3(0, 2, 0), Vec3(0), 10);
    frames(2, kFrame);
    newScene("Next");
    // Far from the new camera, so a blend starting at the eye's own place would be plain to see.
    eye->setPosition(Vec3(50, 0, 0));
    // Its priority of 1 is below the old scene's 10, so it goes live only if the old camera no
    // longer counts.
    VirtualCamera& fresh = shot("New", Vec3(-3, 5, 7), Vec3(30, 45, 0), 1, 35.0f);
    engine.frame(kFrame);
    EXPECT_FALSE(brain.isBlending());
    EXPECT_EQ(brain.liveCamera(), &fresh);
    EXPECT_TRUE(sameShot(view(), shotOf(fresh)));
}

TEST_F(CameraBrainTest, WithNothingToDriveOrNothingToDriveItTheViewIsLeftAlone) {
    const Shot untouched{eye->position(), eye->rotation(), lens->fieldOfView};
    frames(3, kFrame);
    EXPECT_TRUE(sameShot(view(), untouched)) << "no virtual camera";
    EXPECT_EQ(brain.liveCamera(), nullptr);

    VirtualCamera& only = shot("Only", Vec3(1, 2, 3), Vec3(0, 90, 0), 10, 45.0f);
    engine.frame(kFrame);
    ASSERT_TRUE(sameShot(view(), shotOf(only)));
    const Shot left = view();
    only.setEnabled(false);
    // Moved after it is switched off, so a brain that still followed it would shift the view.
    only.transform().setPosition(Vec3(9, 9, 9));
    frames(3, kFrame);
    EXPECT_TRUE(sameShot(view(), left)) << "the last live camera switched off";
    EXPECT_EQ(brain.liveCamera(), nullptr);
    only.setEnabled(true);
    engine.frame(kFrame);
    EXPECT_TRUE(brain.isBlending()) << "back on, it blends in from where the view stayed";

    // A scene without a render camera: the virtual cameras still move, and a camera made later is driven.
    scene = &engine.createEmptyScene("Bare");
    SceneObject& target = scene->createObject("Target");
    VirtualCamera& chase = shot("Chase", Vec3(0), Vec3(0), 1);
    chase.setFollow(&target);
    chase.setOffset(Vec3(0, 1, 0));
    target.transform().setPosition(Vec3(4, 0, 0));
    // Chase must reach the target's (4, 0, 0) plus its offset (0, 1, 0) although there is no
    // render camera to drive.
    frames(3, kFrame);
    EXPECT_EQ(chase.transform().position(), Vec3(4, 1, 0));
    SceneObject& late = scene->createObject("Main Camera");
    // The fixture's pointers must move to this camera, because the one they named ended with the
    // previous scene.
    lens = &late.addComponent<Camera>();
    eye = &late.transform();
    engine.frame(kFrame);
    EXPECT_FALSE(brain.isBlending());
    EXPECT_TRUE(sameShot(view(), shotOf(chase)));
}

TEST_F(CameraBrainTest, TheEngineFindsItsBrain) {
    EXPECT_EQ(CameraBrain::of(engine), &brain);
    Engine other{1, false};
    EXPECT_EQ(CameraBrain::of(other), nullptr);
    {
        // The brain is found from its construction until its destruction, so the scope's end must
        // clear the engine's entry.
        CameraBrain second{other};
        EXPECT_EQ(CameraBrain::of(other), &second);
    }
    EXPECT_EQ(CameraBrain::of(other), nullptr);
    other.createEmptyScene("After").createObject("Eye").addComponent<Camera>();
    // Nothing is expected of the view here: the frame only has to run without calling the
    // destroyed brain.
    other.frame(kFrame);
}

}  // namespace
}  // namespace scurry
