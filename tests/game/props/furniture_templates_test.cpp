// The shipped furniture as the levels place it: the size the level-format page gives, on the layer
// that cuts the cats' sight, tagged "wall" only where it is too heavy to knock over, standing still
// until something runs into it, and its pieces coming to rest on the floor once it has.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "game/props/ball_object.h"
#include "game/props/chair_object.h"
#include "game/props/lamp_hit.h"
#include "game/props/rack_hit.h"
#include "game/props/table_hit.h"
#include "tests/game/props/props_room.h"

namespace scurry::game {
namespace {

struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};
    Vec3 size() const { return max - min; }
    Vec3 centre() const { return 0.5f * (min + max); }
};

/// What the object and its descendants draw, in world space.
Bounds drawnBy(const SceneObject& root) {
    Bounds drawn;
    for (MeshFilter* filter : root.getComponentsInChildren<MeshFilter>()) {
        const Mat4 toWorld = filter->transform().localToWorldMatrix();
        for (const Vec3& vertex : filter->mesh().vertices()) {
            const Vec3 world(toWorld * Vec4(vertex, 1.0f));
            drawn.min = glm::min(drawn.min, world);
            drawn.max = glm::max(drawn.max, world);
        }
    }
    return drawn;
}

/// Every object at or below `root`.
void collect(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) {
        collect(child->object(), out);
    }
}

TEST(FurnitureTemplatesTest, EachPieceHasItsDocumentedSizeAndLayerIsTaggedWallOnlyIfHeavyAndStandsStill) {
    struct Case {
        const char* name;
        /// Drawn, in metres, to the page's rounding (knobs and finials stand out a little); 0 where the
        /// page gives none.
        float width, depth, height;
        bool heavy;
        /// The prop's component on the root, if it has one.
        bool (*isProp)(const SceneObject&);
    };
    const Case cases[] = {
        {"Table", 1.6f, 0.9f, 0.0f, false,
         [](const SceneObject& o) { return o.getComponent<TableHit>() != nullptr; }},
        {"Chair", 0.44f, 0.0f, 0.97f, false,
         [](const SceneObject& o) { return o.getComponent<Chairobject>() != nullptr; }},
        {"Lamp", 0.0f, 0.0f, 1.65f, false,
         [](const SceneObject& o) { return o.getComponent<LampHit>() != nullptr; }},
        {"Rack", 1.0f, 0.38f, 1.8f, false,
         [](const SceneObject& o) { return o.getComponent<RackHit>() != nullptr; }},
        {"Cabinet", 1.04f, 0.54f, 0.0f, true, [](const SceneObject&) { return true; }},
        {"Ball", 0.3f, 0.3f, 0.3f, false,
         [](const SceneObject& o) { return o.getComponent<BallObject>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropsRoom room;
        SceneObject& piece = room.place(c.name, Vec3(0.0f));
        ASSERT_EQ(piece.name(), c.name) << "the template reads";
        EXPECT_TRUE(c.isProp(piece));
        EXPECT_EQ(room.scene().layers().name(piece.layer()), "Obstacle") << "it cuts the cats' sight";

        std::vector<SceneObject*> objects;
        collect(piece, objects);
        for (SceneObject* part : objects) {
            if (c.heavy && part->getComponent<Collider>()) {
                EXPECT_EQ(part->tag(), "wall") << part->name() << ": a cat turns away from it";
            } else if (!c.heavy) {
                EXPECT_NE(part->tag(), "wall") << part->name() << ": a cat runs into it and knocks it";
            }
        }

        const Bounds drawn = drawnBy(piece);
        EXPECT_NEAR(drawn.min.y, 0.0f, 0.005f) << "it stands on the floor";
        EXPECT_NEAR(drawn.centre().x, 0.0f, 0.02f) << "centred where the level puts it";
        if (c.width > 0.0f) {
            EXPECT_NEAR(drawn.size().x, c.width, 0.04f);
        }
        if (c.depth > 0.0f) {
            EXPECT_NEAR(drawn.size().z, c.depth, 0.04f);
        }
        if (c.height > 0.0f) {
            EXPECT_NEAR(drawn.size().y, c.height, 0.04f);
        }

        // Left alone, nothing in it moves: no part starts inside another or topples by itself.
        std::vector<std::pair<Transform*, Vec3>> before;
        for (SceneObject* part : objects) {
            before.emplace_back(&part->transform(), part->transform().position());
        }
        room.framesFor(2.0f);
        for (const auto& [part, at] : before) {
            EXPECT_LT(glm::distance(part->position(), at), 0.005f) << part->object().name();
        }
    }
}

TEST(FurnitureTemplatesTest, WhatTheMouseKnocksDownComesToRestOnTheFloor) {
    struct Case {
        const char* name;
        /// Where the mouse starts, running at 2 m/s towards z = 0: a leg of the table, the front of
        /// the cabinet and the chair, the back of the others, a little off their middles.
        Vec3 from;
        /// A part that it knocks far from where it was.
        const char* knocked;
    };
    const Case cases[] = {
        {"Lamp", {-0.1f, 0.01f, -1.5f}, "Shade"},     {"Table", {-0.72f, 0.01f, -1.66f}, "Top"},
        {"Rack", {-0.25f, 0.01f, -1.5f}, "Back"},     {"Chair", {-0.1f, 0.01f, 1.5f}, "Seat"},
        {"Cabinet", {-0.25f, 0.01f, 1.5f}, "Door L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropsRoom room;
        SceneObject& piece = room.place(c.name, Vec3(0.0f));
        Transform& knocked = PropsRoom::part(piece, c.knocked)->transform();
        const Vec3 knockedFrom = knocked.position();
        room.mouse(c.from, Vec3(0.0f, 0.0f, c.from.z < 0.0f ? 2.0f : -2.0f));
        room.framesFor(1.0f);
        room.scene().find("Hamster")->destroy();
        room.framesFor(4.0f);
        int resting = 0;
        for (Rigidbody* body : piece.getComponentsInChildren<Rigidbody>()) {
            const auto colliders = body->object().getComponents<Collider>();
            const bool solid = std::any_of(colliders.begin(), colliders.end(),
                                           [](const Collider* collider) { return collider->enabled(); });
            if (!solid) {
                continue;  // the lamp's own body, which has let its parts go
            }
            ++resting;
            EXPECT_GT(drawnBy(body->object()).min.y, -0.01f) << body->object().name() << " on the floor";
            EXPECT_LT(glm::length(body->velocity()), 0.05f) << body->object().name() << " at rest";
        }
        EXPECT_GT(resting, 0);
        EXPECT_GT(glm::distance(knocked.position(), knockedFrom), 0.2f) << c.knocked;
    }
}

}  // namespace
}  // namespace scurry::game
