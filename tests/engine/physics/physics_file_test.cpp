// Bodies and colliders as level files give them.

#include <gtest/gtest.h>

#include "engine/assets/instantiate.h"
#include "engine/assets/scene_file.h"
#include "engine/physics/physics_components.h"
#include "tests/support/physics_scene.h"

namespace scurry {
namespace {

// Gives each test a registry, a reader on it and the errors of its last parse. The registry is
// declared before the reader because members are built in that order and the reader takes it. The
// constructor body fills the registry afterwards, so the reader has to see types registered after
// it was built.
class PhysicsFileTest : public testing::Test {
protected:
    PhysicsFileTest() { registerPhysicsComponents(registry); }

    // Wraps the bare object in the outer template braces and empties `errors` first, so what a
    // test finds there comes from this parse alone.
    std::optional<SceneDescription> parse(const std::string& object) {
        errors.clear();
        return reader.parse(R"({"object": )" + object + "}", "templates/Crate.json", "Crate",
                            SceneFileKind::Template, errors);
    }

    ComponentRegistry registry;
    SceneFileReader reader{registry, {}};
    std::vector<LoadError> errors;
};

TEST_F(PhysicsFileTest, ABodyWithItsCollidersComesFromATemplate) {
    auto crate = parse(R"({"name": "Crate", "position": [0, 2, 0], "components": [
        {"type": "Rigidbody", "mass": 3, "drag": 0.5, "angularDrag": 1, "useGravity": false,
         "isKinematic": false, "detectCollisions": true, "constraints": ["FreezeRotation", "FreezePositionY"],
         "velocity": [1, 0, 0]},
        {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 2]}],
      "children": [
        {"name": "Handle", "components": [
            {"type": "CapsuleCollider", "radius": 0.1, "height": 0.6, "direction": 0, "isTrigger": true},
            {"type": "SphereCollider", "radius": 0.2, "enabled": false}]}]})");
    ASSERT_TRUE(crate) << describe(errors);

    test_support::PhysicsScene world;
    SceneObject* made = instantiate(*crate, world.scene());
    ASSERT_NE(made, nullptr);
    auto& body = *made->getComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body.mass(), 3.0f);
    EXPECT_FALSE(body.useGravity());
    EXPECT_TRUE(
        body.constraints().has(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY));
    // The x axis stays free, so the velocity from the file can carry the crate along it below.
    EXPECT_FALSE(body.constraints().has(RigidbodyConstraints::FreezePositionX));
    EXPECT_EQ(made->getComponent<BoxCollider>()->size(), Vec3(1, 1, 2));
    auto* handle = made->transform().child(0)->object().getComponent<CapsuleCollider>();
    EXPECT_TRUE(handle->isTrigger());
    EXPECT_EQ(handle->direction(), 0);
    EXPECT_FALSE(made->transform().child(0)->object().getComponent<SphereCollider>()->enabled());

    world.steps(10);
    // Ten steps of 0.02 s at 1 m/s make 0.2 m; the drag of 0.5 costs about 1 cm of that, which the
    // tolerance covers.
    EXPECT_NEAR(made->transform().position().x, 0.2f * 1.0f, 0.02f) << "it set off with its velocity";
    // With gravity off and the height frozen, y keeps exactly the template's value.
    EXPECT_FLOAT_EQ(made->transform().position().y, 2.0f);
    EXPECT_EQ(world.physics().simulatedBodyCount(), 1);
}

TEST_F(PhysicsFileTest, UnknownConstraintsAreRefusedByName) {
    EXPECT_FALSE(
        parse(R"({"name": "Crate", "components": [{"type": "Rigidbody", "constraints": ["FreezeYaw"]}]})"));
    // One bad entry gives one error: its field names the component and property, and its problem
    // gives the entry's index in the list and its text.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].field, "Rigidbody.constraints");
    EXPECT_NE(errors[0].problem.find("item 0"), std::string::npos) << errors[0].problem;
    EXPECT_NE(errors[0].problem.find("FreezeYaw"), std::string::npos) << errors[0].problem;
}

}  // namespace
}  // namespace scurry
