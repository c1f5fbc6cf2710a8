// Walls and furniture between the camera and the mouse (or a chasing cat) fade while they hide it,
// and come back once they no longer do; the mouse's outline shows through what still hides it.

#include <gtest/gtest.h>

#include "engine/render/render_components.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "game/enemies/occluder_fade.h"
#include "tests/support/cat_scene.h"

namespace scurry::game {
namespace {

/// Keeps the last frame it was handed.
class FrameKeeper final : public Renderer {
public:
    void draw(const RenderFrame& frame, int, int) override { last = frame; }
    void drawCanvas(const CanvasDrawList&, int, int) override {}
    void endFrame() override {}
    int drawCalls() const override { return 0; }
    RenderFrame last;
};

/// A camera looking down over a wall at the mouse, 6 m behind it and 3 m up; the wall has a cap
/// above it, a child that fades with it.
struct WallRoom {
    WallRoom()
        : fade(room.object("Main Camera", Vec3(0.0f, 3.0f, -6.0f)).addComponent<OccluderFade>()),
          wall(renderedBox(room.wall(Vec3(0.0f, 1.0f, -3.0f), Vec3(4.0f, 2.0f, 0.2f)).object())),
          cap(renderedBox(room.object("Cap", Vec3(0.0f, 2.05f, -3.0f), &wall.object()))),
          floor(renderedBox(room.object("Floor", Vec3(0.0f, -0.1f, 0.0f)))) {
        fade.object().transform().lookAt(Vec3(0.0f, 0.0f, 0.0f));
        fade.object().addComponent<Camera>();
        fade.occluderMask = LayerMask::of(kObstacleLayer);
        SceneObject& sun = room.object("Sun", Vec3(0.0f, 10.0f, 0.0f));
        sun.transform().setEulerAngles(Vec3(60.0f, 30.0f, 0.0f));
        sun.addComponent<DirectionalLight>();
    }

    static MeshRenderer& renderedBox(SceneObject& object) {
        object.addComponent<MeshFilter>();
        return object.addComponent<MeshRenderer>();
    }

    CatScene room;
    OccluderFade& fade;
    MeshRenderer& wall;
    MeshRenderer& cap;
    MeshRenderer& floor;
};

TEST(OccluderFade, AWallFadesWhileItHidesTheMouseAndComesBackAfter) {
    WallRoom scene;
    SceneObject& mouse = scene.room.target(Vec3(0.0f, 0.0f, 0.0f));
    SceneObject& body = scene.room.object("Body", Vec3(0.0f, 0.15f, 0.0f), &mouse);
    body.addComponent<MeshFilter>();
    MeshRenderer& fur = body.addComponent<MeshRenderer>();

    // Nothing draws the scene: nothing fades, nor is any outline set.
    scene.room.frames(30);
    EXPECT_EQ(scene.wall.fade(), 1.0f);
    EXPECT_EQ(fur.outline().a, 0.0f);

    FrameKeeper keeper;
    RenderSystem drawing(scene.room.engine(), &keeper);
    // Out over 0.15 s: down a little each frame, at the floor of 0.25 from the ninth frame on.
    float before = 1.0f;
    for (int frame = 1; frame <= 12; ++frame) {
        scene.room.frames(1);
        const float now = scene.wall.fade();
        if (frame < 9) {
            EXPECT_LT(now, before) << "frame " << frame;
            EXPECT_GT(now, 0.25f) << "frame " << frame;
        } else {
            EXPECT_FLOAT_EQ(now, 0.25f) << "frame " << frame;
        }
        EXPECT_FLOAT_EQ(scene.cap.fade(), now) << "frame " << frame;
        before = now;
    }
    EXPECT_EQ(scene.floor.fade(), 1.0f);
    EXPECT_EQ(scene.wall.material().color.a, 1.0f) << "the material is left as it is";
    EXPECT_EQ(fur.outline(), scene.fade.outlineColor);

    // Drawn blended at a quarter, and still throwing its shadow; the mouse drawn with its outline.
    const RenderFrame& faded = keeper.last;
    ASSERT_EQ(faded.transparent.size(), 1u);
    EXPECT_EQ(faded.transparent[0].instances.size(), 2u) << "the wall and its cap";
    EXPECT_FLOAT_EQ(faded.transparent[0].instances[0].color.a, 0.25f);
    ASSERT_EQ(faded.shadowCasters.size(), 1u);
    EXPECT_EQ(faded.shadowCasters[0].instances.size(), 4u) << "floor, wall, cap and mouse";
    ASSERT_EQ(faded.outlines.size(), 1u);
    EXPECT_EQ(faded.outlines[0].instances[0].color, scene.fade.outlineColor);
    EXPECT_EQ(faded.outlined.size(), 1u);

    // The mouse walks out from behind it: back over 0.3 s, then left alone.
    mouse.transform().setPosition(Vec3(6.0f, 0.0f, 0.0f));
    before = scene.wall.fade();
    for (int frame = 1; frame <= 20; ++frame) {
        scene.room.frames(1);
        const float now = scene.wall.fade();
        if (frame < 18) {
            EXPECT_GT(now, before) << "frame " << frame;
            EXPECT_LT(now, 1.0f) << "frame " << frame;
        } else {
            EXPECT_EQ(now, 1.0f) << "frame " << frame;
        }
        before = now;
    }
    EXPECT_EQ(scene.fade.fadingCount(), 0);
    EXPECT_EQ(fur.outline().a, 0.0f) << "nothing lies between any more";
    EXPECT_EQ(keeper.last.transparent.size(), 0u);
    EXPECT_EQ(keeper.last.outlines.size(), 0u);
    EXPECT_EQ(keeper.last.opaque.size(), 1u);
}

TEST(OccluderFade, WhatIsNotOnTheMaskStaysButTheMouseIsOutlinedThroughIt) {
    WallRoom scene;
    scene.room.scene().find("wall")->setLayer(0);
    SceneObject& mouse = scene.room.target(Vec3(0.0f, 0.0f, 0.0f));
    SceneObject& body = scene.room.object("Body", Vec3(0.0f, 0.15f, 0.0f), &mouse);
    body.addComponent<MeshFilter>();
    MeshRenderer& fur = body.addComponent<MeshRenderer>();
    FrameKeeper keeper;
    RenderSystem drawing(scene.room.engine(), &keeper);
    scene.room.frames(20);
    EXPECT_EQ(scene.wall.fade(), 1.0f);
    EXPECT_EQ(fur.outline(), scene.fade.outlineColor);
    ASSERT_EQ(keeper.last.outlines.size(), 1u);
    // Out in the open, the outline stays a quarter of a second, then goes.
    mouse.transform().setPosition(Vec3(6.0f, 0.0f, 0.0f));
    scene.room.frames(12);
    EXPECT_EQ(fur.outline(), scene.fade.outlineColor);
    scene.room.frames(6);
    EXPECT_EQ(fur.outline().a, 0.0f);
}

TEST(OccluderFade, AWallFadesForACatOnlyWhileItChases) {
    struct Case {
        const char* what;
        CatControl::States behaviour;
        bool fades;
    };
    const Case cases[] = {
        {"chasing", CatControl::States::following, true},
        {"searching", CatControl::States::searching, false},
        {"idle", CatControl::States::idle, false},
    };
    for (const Case& c : cases) {
        WallRoom scene;
        scene.room.target(Vec3(6.0f, 0.0f, 0.0f));
        CatControl& cat = scene.room.makeCat(Vec3(0.0f, 0.0f, 0.0f));
        SceneObject& coat = scene.room.object("Coat", Vec3(0.0f, 0.3f, 0.0f), &cat.object());
        coat.addComponent<MeshFilter>();
        MeshRenderer& fur = coat.addComponent<MeshRenderer>();
        FrameKeeper keeper;
        RenderSystem drawing(scene.room.engine(), &keeper);
        for (int frame = 0; frame < 20; ++frame) {
            cat.currentBehaviour = c.behaviour;
            scene.room.frames(1);
        }
        EXPECT_EQ(scene.wall.fade() < 1.0f, c.fades) << c.what;
        EXPECT_EQ(fur.outline() == scene.fade.chaserOutlineColor, c.fades) << c.what;
        EXPECT_EQ(fur.outline().a > 0.0f, c.fades) << c.what;
    }
}

}  // namespace
}  // namespace scurry::game
