/*
 * Builds small scenes and checks the frame description that a RenderFrameBuilder derives from
 * them: batches per mesh, the order of blended objects, the light's shadow box, smoothed poses and
 * line meshes. SetUp puts a camera and a directional light into the scene, the tests add shapes or
 * a line, and build then turns the scene into a RenderFrame whose lists are inspected. The size of
 * a list is asserted before its entries are indexed, so a wrong batch count stops the test instead
 * of reading past the end.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/pose_smoothing.h"
#include "engine/core/scene.h"
#include "engine/render/render_components.h"
#include "engine/render/render_frame.h"
#include "tests/support/drawn_shape.h"

namespace scurry {
namespace {

class RenderFrameTest : public testing::Test {
protected:
    SceneObject& shape(std::string name, Primitive primitive, Vec3 position, Vec4 color) {
        return test_support::drawnShape(scene, std::move(name), primitive, position, color);
    }
    void SetUp() override {
        SceneObject& eye = scene.createObject("Camera");
        // The camera stands at height 5 and z -10. The blending test relies on this: its objects
        // share that height, so their distance from the eye is simply their z plus 10.
        eye.transform().setPosition(Vec3(0, 5, -10));
        eye.addComponent<Camera>();
        SceneObject& sun = scene.createObject("Sun");
        sun.transform().setEulerAngles(Vec3(50, 30, 0));
        sun.addComponent<DirectionalLight>();
    }

    // Must stay ahead of scene: members are initialised in declaration order, and scene is bound
    // to what this engine returns.
    Engine engine{1, false};
    Scene& scene = engine.createEmptyScene("Render");
    RenderFrameBuilder builder;
};

TEST_F(RenderFrameTest, ObjectsSharingAMeshGoInOneBatchEachPass) {
    for (int i = 0; i < 5; ++i) {
        shape("Box", Primitive::Cube, Vec3(float(i), 0, 0), Vec4(1, 0, 0, 1));
    }
    // The two balls differ in colour and in shadow casting, yet they share a sphere mesh and so
    // must still land in one opaque batch.
    shape("Ball", Primitive::Sphere, Vec3(0, 2, 0), Vec4(0, 1, 0, 1));
    shape("Ball", Primitive::Sphere, Vec3(1, 2, 0), Vec4(0, 0, 1, 1))
        .getComponent<MeshRenderer>()
        ->setCastShadows(false);
    const RenderFrame& frame = builder.build(scene, 0.5f);
    ASSERT_TRUE(frame.hasCamera);
    ASSERT_EQ(frame.opaque.size(), 2u);
    EXPECT_EQ(frame.opaque[0].instances.size(), 5u);
    EXPECT_EQ(frame.opaque[1].instances.size(), 2u);
    EXPECT_EQ(frame.shadowCasters.size(), 2u);
    EXPECT_EQ(frame.shadowCasters[1].instances.size(), 1u) << "the ball that casts no shadow stays out";
    // Two opaque batches plus two shadow batches; the seven objects do not count one by one.
    EXPECT_EQ(frame.drawCalls(), 4);
}

TEST_F(RenderFrameTest, BlendedObjectsComeLastFarToNearAndSwitchedOffOnesNotAtAll) {
    // Created near, far, middle, so creation order cannot pass for sorted order. The distances
    // from the camera are 2, 18 and 10, and an alpha of 0.5 is what makes the objects blended.
    shape("Near", Primitive::Quad, Vec3(0, 5, -8), Vec4(1, 1, 1, 0.5f));
    shape("Far", Primitive::Quad, Vec3(0, 5, 8), Vec4(1, 1, 1, 0.5f));
    shape("Middle", Primitive::Cube, Vec3(0, 5, 0), Vec4(1, 1, 1, 0.5f));
    // This cube and the next are fully opaque, so if switching them off were ignored they would
    // show up in the opaque and shadow lists that are expected to be empty.
    shape("Hidden", Primitive::Cube, Vec3(0), Vec4(1)).setActive(false);
    shape("Off", Primitive::Cube, Vec3(0), Vec4(1)).getComponent<MeshRenderer>()->setEnabled(false);
    const RenderFrame& frame = builder.build(scene, 0.5f);
    EXPECT_TRUE(frame.opaque.empty());
    ASSERT_EQ(frame.transparent.size(), 3u);
    EXPECT_FLOAT_EQ(frame.transparent[0].instances[0].model[3].z, 8.0f);
    EXPECT_FLOAT_EQ(frame.transparent[1].instances[0].model[3].z, 0.0f);
    EXPECT_FLOAT_EQ(frame.transparent[2].instances[0].model[3].z, -8.0f);
    EXPECT_TRUE(frame.shadowCasters.empty()) << "blended objects cast no shadow";
}

TEST_F(RenderFrameTest, TheShadowBoxHoldsEverythingThatCastsOrCatches) {
    shape("Floor", Primitive::Plane, Vec3(0), Vec4(0.8f, 0.8f, 0.8f, 1));
    shape("Tower", Primitive::Cube, Vec3(4, 3, 4), Vec4(1));
    const RenderFrame& frame = builder.build(scene, 0.5f);
    // The first two points are opposite corners of the floor, which reaches 5 units from its
    // centre. The third is the tower's top corner: a unit cube centred at (4, 3, 4) ends at (4.5,
    // 3.5, 4.5).
    for (const Vec3 corner : {Vec3(-5, 0, -5), Vec3(5, 0, 5), Vec3(4.5f, 3.5f, 4.5f)}) {
        const Vec4 clip = frame.lightViewProjection * Vec4(corner, 1.0f);
        // After division by w, a point inside the light's box has x, y and z between -1 and 1.
        const Vec3 ndc = Vec3(clip) / clip.w;
        EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(ndc), Vec3(1.0f)))) << corner.x << " " << corner.z;
    }
}

TEST_F(RenderFrameTest, ABodyShownBetweenStepsCarriesItsChildrenAlong) {
    // Physics says the cart is shown half a metre short of where its last step put it.
    struct HalfBack : PoseSmoothing {
        const SceneObject* cart = nullptr;
        bool shownPose(const SceneObject& object, Vec3& position, Quat& rotation) const override {
            // Answering false leaves an object at its own transform, which is what the crate
            // checks. The wheel gets false too, so its shift can come only from its parent.
            if (&object != cart) {
                return false;
            }
            position = object.transform().position() - Vec3(0.5f, 0, 0);
            rotation = object.transform().rotation();
            return true;
        }
    } smoothing;
    engine.services().provide<PoseSmoothing>(smoothing);
    SceneObject& cart = shape("Cart", Primitive::Cube, Vec3(2, 0, 0), Vec4(1));
    // Set after the service was provided and still effective, because the engine consults this
    // very object.
    smoothing.cart = &cart;
    SceneObject& wheel = scene.createObject("Wheel", &cart.transform());
    wheel.transform().setLocalPosition(Vec3(0, 0, 1));
    wheel.addComponent<MeshFilter>().setPrimitive(Primitive::Sphere);
    wheel.addComponent<MeshRenderer>();
    shape("Crate", Primitive::Cube, Vec3(5, 0, 0), Vec4(1));

    const RenderFrame& frame = builder.build(scene, 0.5f);
    ASSERT_EQ(frame.opaque.size(), 2u);
    EXPECT_FLOAT_EQ(frame.opaque[0].instances[0].model[3].x, 1.5f) << "the cart";
    EXPECT_FLOAT_EQ(frame.opaque[0].instances[1].model[3].x, 5.0f) << "the crate is where it is";
    EXPECT_FLOAT_EQ(frame.opaque[1].instances[0].model[3].x, 1.5f) << "the wheel goes with the cart";
    EXPECT_FLOAT_EQ(frame.opaque[1].instances[0].model[3].z, 1.0f);
    // The engine is a fixture member and outlives the local smoothing object, so the service has
    // to be taken back before the test returns.
    engine.services().withdraw<PoseSmoothing>();
}

TEST_F(RenderFrameTest, ALineIsABandOfTwoTrianglesPerSegment) {
    SceneObject& object = scene.createObject("Trajectory");
    auto& line = object.addComponent<LineRenderer>();
    // Three points give two segments; two triangles each with three indices make the 12 entries
    // expected below.
    line.setPositions({Vec3(0), Vec3(0, 0, 1), Vec3(0, 0, 2)});
    line.setWidth(0.2f);
    const RenderFrame& frame = builder.build(scene, 0.5f);
    ASSERT_EQ(frame.opaque.size(), 1u);
    EXPECT_TRUE(frame.opaque[0].unlit);
    EXPECT_EQ(frame.opaque[0].mesh->triangles().size(), 12u);
    // The first two vertices lie on opposite edges of the band at its first point, so their
    // distance is the line's width.
    EXPECT_NEAR(glm::distance(frame.opaque[0].mesh->vertices()[0], frame.opaque[0].mesh->vertices()[1]), 0.2f,
                1e-5f);
}

}  // namespace
}  // namespace scurry
