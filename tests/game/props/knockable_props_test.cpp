// The furniture that the mouse and the cat run into: the lamp falls apart, the rack tips over, the
// cabinet doors burst open, chairs and balls are pushed, and a cat that can be stunned is stunned.

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/cat_control.h"
#include "game/props/cabinet_door_open.h"
#include "game/props/object_hit.h"
#include "game/props/rack_hit.h"
#include "tests/game/props/props_room.h"
#include "tests/support/log_lines.h"
#include "tests/support/physics_scene.h"

namespace scurry::game {
namespace {

/// What a force of `newtons` acting for one 0.02 s step does to the speed of `body` (unit: m/s).
float kick(float newtons, const Rigidbody& body) {
    return newtons * 0.02f / body.mass();
}

bool stunned(const CatControl& cat) {
    return !cat.hitActive && cat.walkSpeed == 0.0f;
}

TEST(LampHitTest, TheMouseLetsItsPartsFallTheCatKnocksItOverAndAStunnedCatDoesNeither) {
    struct Case {
        const char* hitter;
        bool breaks;
    };
    const Case cases[] = {
        {"mouse", true},
        {"cat", true},
        {"stunned cat", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hitter);
        PropsRoom room;
        SceneObject& lamp = room.place("Lamp", Vec3(0.0f));
        auto* own = lamp.getComponent<Collider>();
        auto* body = lamp.getComponent<Rigidbody>();
        ASSERT_NE(own, nullptr);
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(own->enabled());
        EXPECT_FALSE(body->isKinematic()) << "it stands as one dynamic body";
        const auto parts = lamp.getComponentsInChildren<Rigidbody>();
        ASSERT_GE(parts.size(), 4u);
        for (Rigidbody* part : parts) {
            if (part != body) {
                EXPECT_TRUE(part->isKinematic()) << part->object().name() << " is held";
                EXPECT_FALSE(part->getComponent<Collider>()->enabled()) << part->object().name();
            }
        }

        CatControl* cat = nullptr;
        if (std::string(c.hitter) == "mouse") {
            room.mouse(Vec3(0.0f, 0.01f, -1.2f), Vec3(0.0f, 0.0f, 2.0f));
        } else {
            cat = &room.cat(Vec3(0.0f, 0.0f, -1.5f), 0.0f);
            cat->hitActive = std::string(c.hitter) == "cat";
            room.play();
        }
        for (int i = 0; i < 75 && own->enabled(); ++i) {
            room.step();
        }
        const bool broke = !own->enabled();
        EXPECT_EQ(broke, c.breaks);
        if (cat) {
            EXPECT_FALSE(cat->hitActive);
            EXPECT_EQ(cat->walkSpeed == 0.0f, c.breaks) << "stunned only by a lamp it could break";
        }
        if (broke) {
            // The lamp's own body, no longer solid, is held where the lamp stood, whoever broke it (the
            // cat's push included): left to fall it would sink through the floor for ever.
            const Vec3 stood = lamp.transform().position();
            room.step();
            EXPECT_TRUE(body->isKinematic()) << "its own body is held";
            for (Rigidbody* part : parts) {
                if (part != body) {
                    EXPECT_FALSE(part->isKinematic()) << part->object().name() << " is loose";
                    EXPECT_TRUE(part->getComponent<Collider>()->enabled()) << part->object().name();
                }
            }
            room.framesFor(2.5f);
            EXPECT_LT(PropsRoom::part(lamp, "Shade")->transform().position().y, 0.6f) << "it fell over";
            EXPECT_NEAR(glm::distance(lamp.transform().position(), stood), 0.0f, 1e-4f)
                << "its own body stays where the lamp stood";
        } else {
            for (Rigidbody* part : parts) {
                EXPECT_EQ(part->isKinematic(), part != body) << part->object().name() << " still held";
            }
        }
    }
}

TEST(RackHitTest, TheFirstBodyToRunIntoItTipsItFiftyDegreesInHalfASecondThenItFallsOnItsSide) {
    for (const char* hitter : {"mouse", "cat"}) {
        SCOPED_TRACE(hitter);
        PropsRoom room;
        SceneObject& rack = room.place("Rack", Vec3(0.0f));
        auto* body = rack.getComponent<Rigidbody>();
        auto* hit = rack.getComponent<RackHit>();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(hit, nullptr);
        CatControl* cat = nullptr;
        if (std::string(hitter) == "mouse") {
            room.mouse(Vec3(0.0f, 0.01f, -1.2f), Vec3(0.0f, 0.0f, 2.0f));
        } else {
            cat = &room.cat(Vec3(0.0f, 0.0f, -1.5f), 0.0f);
            room.play();
        }
        ASSERT_TRUE(room.until([&] { return room.log().count("rottt") > 0; }));
        EXPECT_TRUE(body->isKinematic()) << "held while it turns";
        EXPECT_FALSE(hit->hitActive);
        if (cat) {
            EXPECT_TRUE(stunned(*cat)) << "on the same contact";
        }

        // Turned about its own forward axis, the top towards its left, at 100 degrees a second.
        auto tilt = [&] { return glm::degrees(std::acos(glm::clamp(rack.transform().up().y, -1.0f, 1.0f))); };
        int turning = 0;
        while (body->isKinematic() && turning < 60) {
            room.frames(1);
            ++turning;
        }
        EXPECT_NEAR(turning * PropsRoom::kFrame, 0.5f, 1.5f * PropsRoom::kFrame)
            << "let go after half a second";
        EXPECT_NEAR(tilt(), 50.0f, 2.0f);
        EXPECT_LT(rack.transform().up().x, 0.0f);
        EXPECT_NEAR(glm::dot(rack.transform().forward(), Vec3(0.0f, 0.0f, 1.0f)), 1.0f, 1e-3f);

        room.framesFor(2.0f);
        EXPECT_NEAR(tilt(), 90.0f, 5.0f) << "it fell over and lies on its side";
        EXPECT_GT(rack.transform().position().y, -0.01f);
        EXPECT_EQ(room.log().count("rottt"), 1);
    }
}

TEST(RackHitTest, ACatRunningIntoARackThatHasTippedIsStunnedButTheRackDoesNotTipAgain) {
    PropsRoom room;
    SceneObject& rack = room.place("Rack", Vec3(0.0f));
    room.mouse(Vec3(0.0f, 0.01f, -1.2f), Vec3(0.0f, 0.0f, 2.0f));
    ASSERT_TRUE(room.until([&] { return room.log().count("rottt") > 0; }));
    room.framesFor(2.5f);
    const Vec3 fallen = rack.transform().position();
    // It lies along -x from where it stood; the cat comes at its middle.
    CatControl& cat = room.cat(Vec3(fallen.x - 0.9f, 0.0f, -1.6f), 0.0f);
    room.play();
    ASSERT_TRUE(room.until([&] { return !cat.hitActive; })) << "stunned";
    EXPECT_EQ(cat.walkSpeed, 0.0f);
    EXPECT_EQ(room.log().count("rottt"), 1);
    EXPECT_FALSE(rack.getComponent<Rigidbody>()->isKinematic()) << "it is not held and turned again";
}

TEST(RackHitTest, ARackThatAlreadyLiesIsNotTurnedIntoTheFloorWhenKnocked) {
    PropsRoom room;
    // Knocked over by another rack before anyone touched it: it lies on its back, turned a quarter
    // about its forward axis, as the tilt would leave it.
    SceneObject& rack = room.place("Rack", Vec3(0.0f));
    rack.transform().setLocalEulerAngles(Vec3(0.0f, 0.0f, 90.0f));
    room.framesFor(1.0f);
    const float lying = rack.transform().position().y;
    room.mouse(Vec3(-0.9f, 0.01f, -1.2f), Vec3(0.0f, 0.0f, 2.0f));
    ASSERT_TRUE(room.until([&] { return room.log().count("rottt") > 0; }));
    room.framesFor(3.0f);
    const BoxCollider* solid = rack.getComponent<BoxCollider>();
    ASSERT_NE(solid, nullptr);
    const WorldBox box = worldBoxOf(*solid);
    const Mat4 turn = glm::mat4_cast(box.rotation);
    float reach = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        reach += std::abs(turn[axis].y) * box.halfExtents[axis];
    }
    EXPECT_GT(box.center.y - reach, -0.02f) << "on the floor, not in it";
    EXPECT_NEAR(rack.transform().position().y, lying, 0.05f) << "it still lies where it lay";
}

/// A door hanging in the air (no gravity), facing +z, with a handle of its own whose forward is up, and
/// balls that hit its side along x: any push along z or up is the door's own.
class DoorScene : public test_support::PhysicsScene {
public:
    DoorScene() {
        SceneObject& doorObject = object("Door", Vec3(0.0f));
        door = &doorObject.addComponent<Rigidbody>();
        door->setKinematic(true);
        door->setUseGravity(false);
        door->setMass(2.0f);
        doorObject.addComponent<BoxCollider>().setSize(Vec3(0.5f, 0.7f, 0.1f));
        // Behind the door, out of the way of the door's own push.
        SceneObject& handleObject = object("Handle", Vec3(0.0f, 0.0f, -0.1f), &doorObject);
        handleObject.transform().setLocalEulerAngles(Vec3(-90.0f, 0.0f, 0.0f));
        handle = &handleObject.addComponent<Rigidbody>();
        handle->setKinematic(true);
        handle->setUseGravity(false);
        handle->setMass(0.5f);
        handleCollider = &handleObject.addComponent<BoxCollider>();
        handleCollider->setSize(Vec3(0.05f));
        handleCollider->setEnabled(false);
        doorObject.addComponent<CabinetDoorOpen>();
    }
    /// A light ball without gravity, thrown at the door's side from `side` (+1 or -1) along x, aimed
    /// where the door will be when it gets there.
    void throwBall(float side) {
        constexpr float kSpeed = 4.0f;
        constexpr float kFrom = 0.6f;
        const float flight = (kFrom - 0.3f) / kSpeed;
        const Vec3 at = door->transform().position() + door->velocity() * flight + Vec3(side * kFrom, 0, 0);
        Rigidbody& thrown = ball("Ball", at, 0.01f);
        thrown.transform().setLocalScale(Vec3(0.1f));
        thrown.setUseGravity(false);
        thrown.setVelocity(Vec3(-side * kSpeed, 0.0f, 0.0f));
    }

    Rigidbody* door = nullptr;
    Rigidbody* handle = nullptr;
    BoxCollider* handleCollider = nullptr;
};

TEST(CabinetDoorOpenTest, EveryContactByAnyBodyPushesEachPartOutAlongItsOwnForwardAndSwitchesItsCollidersOn) {
    DoorScene scene;
    ASSERT_NEAR(scene.handle->transform().forward().y, 1.0f, 1e-5f);
    scene.steps(5);
    EXPECT_TRUE(scene.door->isKinematic()) << "as placed until something touches it";
    EXPECT_FALSE(scene.handleCollider->enabled());

    const float doorKick = kick(50.0f, *scene.door);
    const float handleKick = kick(50.0f, *scene.handle);
    for (int hit = 1; hit <= 2; ++hit) {
        SCOPED_TRACE(hit);
        scene.throwBall(hit == 1 ? 1.0f : -1.0f);
        scene.steps(20);
        EXPECT_FALSE(scene.door->isKinematic());
        EXPECT_TRUE(scene.handleCollider->enabled());
        EXPECT_NEAR(scene.door->velocity().z, static_cast<float>(hit) * doorKick, 0.05f * doorKick);
        EXPECT_NEAR(scene.handle->velocity().y, static_cast<float>(hit) * handleKick, 0.05f * handleKick);
    }
}

TEST(ChairobjectTest, ACatPushesTheChairItIsStunnedByAndAPusherOnTheCatPushesItAsMuchAgain) {
    struct Case {
        bool catCanBeStunned;
        bool catIsAPusher;
        /// Pushes of 100 N up and along the cat's facing that the chair gets.
        int pushes;
    };
    const Case cases[] = {{true, false, 1}, {true, true, 2}, {false, true, 1}, {false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.catCanBeStunned) + " " + std::to_string(c.catIsAPusher));
        PropsRoom room;
        SceneObject& chair = room.place("Chair", Vec3(0.0f));
        auto* body = chair.getComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        CatControl& cat = room.cat(Vec3(0.0f, 0.0f, -1.5f), 0.0f);
        cat.hitActive = c.catCanBeStunned;
        if (c.catIsAPusher) {
            cat.object().addComponent<ObjectHit>();
        }
        room.play();
        float highest = 0.0f;
        for (int i = 0; i < 90; ++i) {
            room.step();
            highest = std::max(highest, body->velocity().y);
        }
        // Only the pushes lift it: the cat walks into it along the floor.
        const float lift = kick(100.0f, *body) * static_cast<float>(c.pushes);
        EXPECT_NEAR(highest, std::max(0.0f, lift - 0.2f), 0.15f);
        EXPECT_EQ(stunned(cat), c.catCanBeStunned);
    }
}

TEST(BallObjectTest, APusherThatABallTouchesPushesItAwayTheHarderTheFartherApartTheirOriginsAre) {
    // The same wall face at z = 1, with the pusher's origin 1 or 2 m behind it; or no pusher at all.
    struct Case {
        float originBehind;
        bool pusher;
    };
    const Case cases[] = {{1.0f, true}, {2.0f, true}, {1.0f, false}};
    float firstKick = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.originBehind) + (c.pusher ? " pusher" : " plain wall"));
        PropsRoom room;
        SceneObject& ball = room.place("Ball", Vec3(0.0f, 0.0f, 0.0f));
        auto* body = ball.getComponent<Rigidbody>();
        auto* sphere = ball.getComponent<SphereCollider>();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(sphere, nullptr);
        SceneObject& wall = room.scene().createObject("Wall");
        // Level with the ball's centre, its origin, so that the push is along the floor.
        wall.transform().setPosition(Vec3(0.0f, sphere->radius(), 1.0f + c.originBehind));
        auto& face = wall.addComponent<BoxCollider>();
        face.setSize(Vec3(2.0f, 1.0f, 0.2f));
        face.setCenter(Vec3(0.0f, 0.0f, 0.1f - c.originBehind));
        if (c.pusher) {
            wall.addComponent<ObjectHit>();
        }
        body->setVelocity(Vec3(0.0f, 0.0f, 1.5f));
        float fastestBack = 0.0f;
        for (int i = 0; i < 60; ++i) {
            room.step();
            fastestBack = std::max(fastestBack, -body->velocity().z);
        }
        if (!c.pusher) {
            EXPECT_LT(fastestBack, 1.5f) << "it only bounces";
            continue;
        }
        // 1000 N per metre between the origins: the ball's origin stops its radius short of the face.
        const float expected = kick(1000.0f, *body) * (c.originBehind + sphere->radius());
        EXPECT_NEAR(fastestBack, expected, 0.1f * expected);
        if (firstKick == 0.0f) {
            firstKick = fastestBack;
        } else {
            EXPECT_GT(fastestBack, 1.5f * firstKick) << "twice as far apart, about twice the push";
        }
    }
}

}  // namespace
}  // namespace scurry::game
