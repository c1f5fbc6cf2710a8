/*
 * Sets up an engine with one render camera and a camera brain, so that tests can check which view
 * the brain produces. A test places virtual cameras with shot(), steps time with frames(), then
 * reads the render camera through view(). The result is compared by sameShot() with a pose taken
 * from a virtual camera or blended from two. The scene, lens and eye pointers are shared by these
 * helpers and always belong to the scene made last.
 */
#pragma once

// A scene with a render camera and a camera brain, and checks on where the view is.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/render_components.h"

namespace scurry::test_support {

struct Shot {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
};

// The expected view partway through a blend: w = 0 gives a and w = 1 gives b. Fields of view of 60
// and 40 at w = 0.25 give 55. The weight is not clamped.
inline Shot mixShots(const Shot& a, const Shot& b, float w) {
    return {glm::mix(a.position, b.position, w), glm::slerp(a.rotation, b.rotation, w),
            glm::mix(a.fieldOfView, b.fieldOfView, w)};
}

inline testing::AssertionResult sameShot(const Shot& actual, const Shot& expected) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; 1 means equal. The limit below allows a turn of roughly 0.16 degrees.
    const float rotationMatch = std::abs(glm::dot(actual.rotation, expected.rotation));
    if (glm::distance(actual.position, expected.position) < 1e-4f && rotationMatch > 1.0f - 1e-6f &&
        std::abs(actual.fieldOfView - expected.fieldOfView) < 1e-3f) {
        return testing::AssertionSuccess();
    }
    // Euler angles serve only the failure text, where they are easier to read than quaternions;
    // the comparison never uses them.
    const Vec3 ae = toEuler(actual.rotation);
    const Vec3 ee = toEuler(expected.rotation);
    return testing::AssertionFailure()
           << "at (" << actual.position.x << ", " << actual.position.y << ", " << actual.position.z
           << ") turned (" << ae.x << ", " << ae.y << ", " << ae.z << ") fov " << actual.fieldOfView
           << ", expected (" << expected.position.x << ", " << expected.position.y << ", "
           << expected.position.z << ") turned (" << ee.x << ", " << ee.y << ", " << ee.z << ") fov "
           << expected.fieldOfView;
}

class CameraScene : public testing::Test {
protected:
    VirtualCamera& shot(std::string name, Vec3 position, Vec3 euler, int priority,
                        float fieldOfView = 60.0f) {
        SceneObject& made = scene->createObject(std::move(name));
        made.transform().setPosition(position);
        made.transform().setEulerAngles(euler);
        auto& camera = made.addComponent<VirtualCamera>();
        camera.setPriority(priority);
        camera.setFieldOfView(fieldOfView);
        return camera;
    }
    static Shot shotOf(const VirtualCamera& camera) {
        return {camera.transform().position(), camera.transform().rotation(), camera.fieldOfView()};
    }
    Shot view() const { return {eye->position(), eye->rotation(), lens->fieldOfView}; }
    /// A fresh scene holding only the render camera.
    void newScene(const std::string& name) {
        // All three pointers are replaced together, or view() would go on reading the previous
        // scene's camera.
        scene = &engine.createEmptyScene(name);
        SceneObject& made = scene->createObject("Main Camera");
        made.transform().setPosition(Vec3(0, 1, -10));
        lens = &made.addComponent<Camera>();
        eye = &made.transform();
    }
    void frames(int count, float deltaTime) {
        for (int i = 0; i < count; ++i) {
            engine.frame(deltaTime);
        }
    }
    // Runs before each test body, so the pointers that start as null are set by the time a test
    // uses them.
    void SetUp() override { newScene("Test"); }

    // Declared before the brain, which is built on it and must be destroyed first.
    Engine engine{1, false};
    CameraBrain brain{engine};
    Scene* scene = nullptr;
    Camera* lens = nullptr;
    Transform* eye = nullptr;
};

}  // namespace scurry::test_support
