// The table breaks once, when the mouse or a cat runs into it: its pieces come loose, its top and legs
// are thrown back at the hitter 0.01 s later, smoke rises only when the mouse broke it, and a cat that
// can be stunned is stunned.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/cat_control.h"
#include "game/props/table_hit.h"
#include "tests/game/props/props_room.h"

namespace scurry::game {
namespace {

/// The shipped table at the room's middle: its back left leg at (-0.72, -0.36), which hitters run at
/// from -z. A contact begins once the two overlap, and a fixed collider may stop a body a hair short of
/// that: the runs start where their last step before the leg takes them into it.
struct TableRoom : PropsRoom {
    TableRoom() {
        SceneObject& root = place("Table", Vec3(0.0f));
        table = root.getComponent<TableHit>();
        for (Transform* child : root.transform().children()) {
            thrown.push_back(&child->object());
        }
        smoke = table->smokeParticle.get();
    }
    static constexpr Vec3 kLeg{-0.72f, 0.0f, -0.36f};
    static constexpr Vec3 kRunUp{0.0f, 0.0f, -1.3f};

    bool smokeShown() const {
        for (Transform* puff : smoke->transform().children()) {
            if (!puff->object().activeSelf()) {
                return false;
            }
        }
        return true;
    }
    Rigidbody& body(SceneObject& part) const { return *part.getComponent<Rigidbody>(); }

    TableHit* table = nullptr;
    /// The root's direct children: the top (with the pieces and the smoke on it), the apron and the legs.
    std::vector<SceneObject*> thrown;
    SceneObject* smoke = nullptr;
};

TEST(TableHitTest, TheMouseOrACatBreaksItSmokeRisesOnlyForTheMouseAndOtherBodiesLeaveItWhole) {
    struct Case {
        const char* tag;
        bool breaks;
        bool smoke;
    };
    const Case cases[] = {
        {"mouse", true, true},     {"cat", true, false},   {"human", false, false},
        {"hamster", false, false}, {"wall", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        TableRoom room;
        ASSERT_NE(room.table, nullptr);
        ASSERT_EQ(room.thrown.size(), 6u);
        ASSERT_NE(room.smoke, nullptr);
        ASSERT_GE(room.smoke->transform().childCount(), 1);
        EXPECT_FALSE(room.smokeShown());
        const auto pieces = room.table->tableElements->getComponentsInChildren<Rigidbody>();
        ASSERT_GE(pieces.size(), 3u);
        for (Rigidbody* piece : pieces) {
            EXPECT_TRUE(piece->isKinematic() && !piece->detectCollisions())
                << piece->object().name() << " held";
            EXPECT_FALSE(piece->getComponent<Collider>()->enabled()) << piece->object().name();
        }

        CatControl* cat = nullptr;
        if (std::string(c.tag) == "cat") {
            cat = &room.cat(TableRoom::kLeg + TableRoom::kRunUp, 0.0f);
            room.play();
        } else {
            room.mouse(TableRoom::kLeg + TableRoom::kRunUp + Vec3(0.0f, 0.01f, 0.0f), Vec3(0.0f, 0.0f, 2.0f))
                .setTag(c.tag);
        }
        const bool broke = room.until([&] { return !room.table->hitActive; }, 1.5f);
        EXPECT_EQ(broke, c.breaks);
        room.framesFor(0.1f);
        EXPECT_EQ(room.smokeShown(), c.smoke);
        for (Collider* collider : room.table->object().getComponents<Collider>()) {
            EXPECT_EQ(collider->enabled(), !c.breaks) << "the root's own colliders";
        }
        for (SceneObject* part : room.thrown) {
            EXPECT_EQ(room.body(*part).isKinematic(), !c.breaks) << part->name();
            EXPECT_EQ(part->getComponent<Collider>()->enabled(), c.breaks) << part->name();
        }
        for (Rigidbody* piece : pieces) {
            EXPECT_EQ(!piece->isKinematic() && piece->detectCollisions(), c.breaks) << piece->object().name();
            EXPECT_EQ(piece->getComponent<Collider>()->enabled(), c.breaks) << piece->object().name();
        }
        if (cat) {
            EXPECT_FALSE(cat->hitActive);
            EXPECT_EQ(cat->walkSpeed, 0.0f) << "stunned";
        }
    }
}

TEST(TableHitTest, ItsTopApronAndLegsAreThrownBackAgainstTheHittersFacingAsItIsAHundredthOfASecondLater) {
    // A mouse that turns away right after the hit has its pieces thrown against its new facing.
    for (const float turn : {0.0f, 90.0f}) {
        SCOPED_TRACE(turn);
        TableRoom room;
        SceneObject& mouse =
            room.mouse(TableRoom::kLeg + TableRoom::kRunUp + Vec3(0.0f, 0.01f, 0.0f), Vec3(0.0f, 0.0f, 2.0f));
        for (int i = 0; i < 100 && room.table->hitActive; ++i) {
            room.step();
        }
        ASSERT_FALSE(room.table->hitActive);
        // It stops and turns, a step back, so that the leg it ran into flies freely.
        mouse.getComponent<Driven>()->velocity = Vec3(0.0f);
        mouse.transform().setPosition(mouse.transform().position() - Vec3(0.0f, 0.0f, 0.5f));
        mouse.transform().setEulerAngles(Vec3(0.0f, turn, 0.0f));
        const Vec3 away = -mouse.transform().forward();

        // The hit's step and the next: they are loose but not yet thrown.
        for (int step = 0; step < 2; ++step) {
            for (SceneObject* part : room.thrown) {
                EXPECT_FALSE(room.body(*part).isKinematic()) << part->name();
                const Vec3 v = room.body(*part).velocity();
                EXPECT_LT(glm::length(Vec2(v.x, v.z)), 0.05f) << part->name() << " after step " << step;
            }
            room.step();
        }
        for (SceneObject* part : room.thrown) {
            const Rigidbody& body = room.body(*part);
            const Vec3 v = body.velocity();
            const Vec2 along(v.x, v.z);
            const float expected = 200.0f * 0.02f / body.mass();
            EXPECT_GT(glm::dot(along, Vec2(away.x, away.z)), 0.7f * expected) << part->name();
            EXPECT_GT(glm::dot(glm::normalize(along), Vec2(away.x, away.z)), 0.9f) << part->name();
        }
    }
}

TEST(TableHitTest, AMouseAndACatCrashingIntoItTogetherBreakItOnceWithSmokeAndTheCatIsStunned) {
    TableRoom room;
    CatControl& cat = room.cat(Vec3(0.72f, 0.0f, -1.0f), 0.0f);
    room.play();
    room.frames(2);
    // In the same step: the mouse at the back left leg, then the cat at the back right one.
    // Each a centimetre into the leg's back face at z = -0.4.
    room.mouse(TableRoom::kLeg + Vec3(0.0f, 0.01f, -0.33f), Vec3(0.0f, 0.0f, 2.0f));
    cat.transform().setPosition(Vec3(0.72f, 0.75f, -0.89f));
    room.step();
    ASSERT_FALSE(room.table->hitActive);
    room.frames(2);
    EXPECT_TRUE(room.smokeShown()) << "the mouse came first and broke it";
    EXPECT_FALSE(cat.hitActive) << "the broken table still stunned the cat";
    EXPECT_EQ(cat.walkSpeed, 0.0f);
}

}  // namespace
}  // namespace scurry::game
