// Frames drawn off-screen through OpenGL, checked at a few pixels. Needs no display: SDL's off-screen
// driver draws through EGL.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_components.h"
#include "engine/window/sdl/offscreen_screen.h"
#include "tests/support/drawn_shape.h"
#include "tests/support/pixels.h"

namespace scurry {
namespace {

// The picture is square, so its width and height are both kSize and the aspect ratio is 1, as at()
// assumes.
constexpr int kSize = 160;

using test_support::Rgb;

// Each test gets a fresh engine with a camera, a sun and a green floor, adds its own shapes, draws
// with drawFrame() and compares colours with at(). Pixels come from the last frame drawn, so a
// change to the scene shows only after another drawFrame(). Checks compare channels by wide
// margins instead of exact values, since lighting shifts the colours.
class ScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        screen = OffscreenScreen::open(engine, kSize, kSize, error);
        // A fatal failure here makes GoogleTest skip the test body, so the tests use `screen`
        // without checking it.
        ASSERT_TRUE(screen) << error;
        SceneObject& eye = scene.createObject("Camera");
        eye.transform().setPosition(kEye);
        eye.transform().lookAt(Vec3(0));
        eye.addComponent<Camera>().fieldOfView = 60.0f;
        SceneObject& sun = scene.createObject("Sun");
        // From the left and a little behind the camera, so the shadow falls in sight to the right.
        sun.transform().setEulerAngles(Vec3(50, 70, 0));
        // Read after the rotation is set; the shadow test follows this direction from the cube to
        // the floor.
        sunDirection = sun.transform().forward();
        sun.addComponent<DirectionalLight>().shadowStrength = 0.8f;
        shape("Floor", Primitive::Plane, Vec3(0), Vec4(0.3f, 0.7f, 0.3f, 1));
    }

    SceneObject& shape(std::string name, Primitive primitive, Vec3 position, Vec4 color) {
        return test_support::drawnShape(scene, std::move(name), primitive, position, color);
    }

    /// Draws a frame and reads the pixel where `world` shows.
    Rgb at(Vec3 world) {
        // Repeats the camera from SetUp(): a new eye, target or field of view there has to be made
        // here too, or the wrong pixels are read.
        const Mat4 view = glm::lookAtLH(kEye, Vec3(0), Vec3(0, 1, 0));
        const Mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.1f, 200.0f);
        const Vec4 clip = projection * view * Vec4(world, 1.0f);
        // Clip x / w runs from -1 to 1 and maps to 0..160; the world origin, at the centre of
        // view, gives pixel (80, 80). The y axis is flipped because rows are counted from the top.
        const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kSize);
        const int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * kSize);
        // ASSERT_TRUE cannot be used in a function that returns a value, so the test carries on
        // after a miss and the clamps keep the read inside the picture.
        EXPECT_TRUE(x >= 0 && x < kSize && y >= 0 && y < kSize) << "off the picture";
        return test_support::pixelFromTop(screen->pixels(), kSize, std::clamp(x, 0, kSize - 1),
                                          std::clamp(y, 0, kSize - 1));
    }
    void drawFrame() { engine.frame(1.0f / 60.0f); }

    static constexpr Vec3 kEye{0.0f, 6.0f, -6.0f};
    // Declared before `scene` and `screen`, which depend on it: members are built in this order
    // and destroyed in reverse.
    Engine engine{1, false};
    Scene& scene = engine.createEmptyScene("Picture");
    std::unique_ptr<OffscreenScreen> screen;
    Vec3 sunDirection{0.0f};
};

TEST_F(ScreenshotTest, TheFloorIsLitTheCubeIsRedAndItsShadowIsDarkerThanTheFloorBesideIt) {
    shape("Cube", Primitive::Cube, Vec3(0, 0.5f, 0), Vec4(0.9f, 0.1f, 0.1f, 1));
    drawFrame();
    const Rgb cube = at(Vec3(0, 1.0f, 0));
    EXPECT_GT(cube.r, 2 * cube.g) << cube.r << " " << cube.g << " " << cube.b;
    EXPECT_GT(cube.r, 2 * cube.b);
    const Rgb floor = at(Vec3(-3.5f, 0, 3.5f));
    EXPECT_GT(floor.g, floor.r + 40) << "the floor shows green where there is floor";
    EXPECT_GT(floor.g, floor.b + 40);

    // Where the light ray through the cube's top meets the floor lies in shadow; the same distance the
    // other way round the cube is lit.
    const Vec3 top(0, 1.0f, 0);
    // The factor is the distance along the ray that brings y to 0: with top.y at 1 and a direction
    // y of -0.5 it is 2. The sun must point downwards for this to work.
    const Vec3 shadowed = top + sunDirection * (-top.y / sunDirection.y);
    const Vec3 beside = Vec3(-shadowed.x, 0, shadowed.z);
    const Rgb dark = at(shadowed);
    const Rgb lit = at(beside);
    // A lit brightness of 120 needs the shadow below 90.
    EXPECT_LT(dark.brightness(), lit.brightness() * 3 / 4) << dark.brightness() << " vs " << lit.brightness();
    EXPECT_GT(dark.g, dark.r) << "a shadow darkens the floor, it does not hide it";
    EXPECT_EQ(screen->drawCalls(), 4) << "shadow pass: floor and cube; then floor and cube";
    if (const char* keep = std::getenv("SCURRY_KEEP_SHOTS")) {
        // The outcome of saving is dropped, so a picture that cannot be written does not fail the
        // test.
        std::string ignored;
        screen->save(std::string(keep) + "/known_scene.png", ignored);
    }
}

TEST_F(ScreenshotTest, AHalfTransparentQuadBlendsWithTheFloorBehindIt) {
    drawFrame();
    const Vec3 spot(1.5f, 0.01f, 1.5f);
    // Taken before the quad exists, as the baseline for the same spot.
    const Rgb bare = at(spot);
    // The line of sight to `spot` passes about 0.46 from the quad's centre, so a smaller or higher
    // quad may miss it.
    SceneObject& glass =
        shape("Glass", Primitive::Quad, Vec3(1.5f, 0.6f, 1.5f), Vec4(0.1f, 0.1f, 1.0f, 0.5f));
    glass.transform().lookAt(kEye);
    glass.transform().rotate(Vec3(0, 180, 0));
    drawFrame();
    const Rgb blended = at(spot);
    EXPECT_GT(blended.b, bare.b + 40) << "blue shows";
    EXPECT_LT(blended.g, bare.g - 20) << "the floor shows through, weaker";
    EXPECT_GT(blended.g, 20) << "but it does show";
}

TEST_F(ScreenshotTest, AMeshRebuiltWithNewVerticesChangesThePicture) {
    SceneObject& cone = scene.createObject("View Mesh");
    auto& filter = cone.addComponent<MeshFilter>();
    cone.addComponent<MeshRenderer>().material().color = Vec4(1, 1, 0, 1);
    Mesh& mesh = filter.ownMesh("View Mesh");
    auto fan = [&mesh](float x) {
        // The fan is 1.6 wide at its far edge, so the ones at x -2 and 2 never overlap. It lies
        // 0.05 above the floor to stay clear of it in depth, and its vertex order makes the normal
        // point up.
        mesh.setVertices({Vec3(x, 0.05f, -1), Vec3(x - 0.8f, 0.05f, 1), Vec3(x + 0.8f, 0.05f, 1)});
        mesh.setTriangles({0, 1, 2});
        mesh.recalculateNormals();
    };
    fan(-2.0f);
    drawFrame();
    const Rgb before = at(Vec3(-2.0f, 0.05f, 0.3f));
    EXPECT_GT(before.r, before.b + 60) << "yellow where the fan is";
    // Refills the same mesh after it has been drawn once, so stale vertices would leave the fan on
    // the left.
    fan(2.0f);
    drawFrame();
    const Rgb after = at(Vec3(-2.0f, 0.05f, 0.3f));
    EXPECT_GT(after.g, after.r + 40) << "floor again where the fan was";
    const Rgb moved = at(Vec3(2.0f, 0.05f, 0.3f));
    EXPECT_GT(moved.r, moved.b + 60);
}

TEST_F(ScreenshotTest, AnEmittersParticlesAreDrawnInOneCallWhereTheyAre) {
    const Vec3 cloud(-1.0f, 1.0f, 0.5f);
    drawFrame();
    const Rgb bare = at(cloud);
    EXPECT_GT(bare.g, bare.r + 40) << "floor behind where the cloud will be";

    SceneObject& puff = scene.createObject("Puff");
    puff.transform().setPosition(cloud);
    auto& emitter = puff.addComponent<ParticleEmitter>();
    ParticleSettings& s = emitter.settings();
    // One burst fills the whole allowance and a rate of 0 adds no more. Zero speed and equal start
    // and end sizes keep the cloud in place, whatever the particles' age.
    s.burst = 300;
    s.rate = 0.0f;
    s.maxParticles = 300;
    s.speed = {0.0f, 0.0f};
    s.emitBox = Vec3(0.8f);
    s.startSize = s.endSize = 0.25f;
    s.colors = {Vec4(0.9f, 0.1f, 0.9f, 1.0f)};
    drawFrame();
    const Rgb shown = at(cloud);
    EXPECT_GT(shown.r, shown.g + 60) << shown.r << " " << shown.g << " " << shown.b;
    EXPECT_GT(shown.b, shown.g + 60);
    const Rgb aside = at(Vec3(2.0f, 0.0f, 0.5f));
    EXPECT_GT(aside.g, aside.r + 40) << "the floor away from the cloud";
    // The count covers the last frame alone: the earlier one had already drawn the floor and its
    // shadow pass.
    EXPECT_EQ(screen->drawCalls(), 3) << "the floor's shadow pass, the floor, and all 300 particles";
    if (const char* keep = std::getenv("SCURRY_KEEP_SHOTS")) {
        std::string ignored;
        screen->save(std::string(keep) + "/particles.png", ignored);
    }
}

}  // namespace
}  // namespace scurry
