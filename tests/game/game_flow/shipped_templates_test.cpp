// The shipped templates in the shipped level scene: every one reads with the game's components and the
// scene's layers, and the route's and the finish's looks sit, fly and walk where the game puts them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/resource_store.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/frame_stats_overlay.h"
#include "engine/ui/rect_transform.h"
#include "game/player/inventory.h"
#include "game/route/child_hamster.h"
#include "tests/support/shipped_level.h"

namespace scurry::game {
namespace {

/// What a model draws, in world space.
struct Drawn {
    // Both corners start inverted, so the first vertex replaces them. If nothing is drawn, the box
    // stays inverted and its size is negative, which fails the range checks instead of passing as
    // an empty look.
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};
    /// Parts less than 3 cm high that still throw a shadow.
    int flatShadowCasters = 0;

    Vec3 size() const { return max - min; }
    // The wider side of a world-aligned box, so it depends on how the object is turned about y.
    float across() const { return std::max(size().x, size().z); }
};

// Each part's vertices go through that part's own world matrix, so the scale and turn of its
// parents count. A box is built per part first, because flatness is judged part by part, and is
// then merged into the total.
Drawn drawnBy(SceneObject& root) {
    Drawn drawn;
    for (MeshFilter* filter : root.getComponentsInChildren<MeshFilter>()) {
        SceneObject& part = filter->object();
        const auto* renderer = part.getComponent<MeshRenderer>();
        // A mesh without a renderer draws nothing, so it must stretch neither the box nor the
        // shadow count.
        if (!renderer) {
            continue;
        }
        const Mat4 toWorld = part.transform().localToWorldMatrix();
        Vec3 low(std::numeric_limits<float>::max());
        Vec3 high(std::numeric_limits<float>::lowest());
        for (const Vec3& vertex : filter->mesh().vertices()) {
            // The w of 1 makes the matrix's translation apply; with 0 the vertices would stay
            // around the origin.
            const Vec3 world(toWorld * Vec4(vertex, 1.0f));
            low = glm::min(low, world);
            high = glm::max(high, world);
        }
        drawn.min = glm::min(drawn.min, low);
        drawn.max = glm::max(drawn.max, high);
        // Height is measured after the part is turned: a thin plate lying from y 0.00 to 0.02
        // counts as flat, while the same plate stood on its edge may not.
        if (high.y - low.y < 0.03f && renderer->castShadows()) {
            ++drawn.flatShadowCasters;
        }
    }
    return drawn;
}

// Inherits the loaded level as well as the test base, so a test body can use `session`, `mouse`,
// `stick` and the frame helpers directly, and gets a level of its own.
class ShippedTemplatesTest : public ::testing::Test, public ShippedLevel {
protected:
    Scene& scene() { return *session.engine().scene(); }
    // Returns null when the template can't be made, so callers check the pointer and print
    // firstFailure(). Position and angles (in degrees) replace those on the template's root; its
    // scale is kept. No frame runs here, so drawnBy() can measure the object exactly where it was
    // put.
    SceneObject* make(const std::string& name, Vec3 position, Vec3 euler = Vec3(0.0f)) {
        SceneObject* made = session.resources().instantiateTemplate(name, scene());
        if (made) {
            made->transform().setPosition(position);
            made->transform().setEulerAngles(euler);
        }
        return made;
    }
    // Gives an empty string when nothing failed, so it can be streamed into any assertion message.
    std::string firstFailure() {
        const auto& failures = session.resources().failures();
        return failures.empty() ? std::string() : failures.front();
    }
};

TEST_F(ShippedTemplatesTest, EveryTemplateReadsWithTheGamesComponentsAndTheScenesLayers) {
    int read = 0;
    // The macro must expand to a string literal, since it is joined to the path at compile time.
    // Subfolders are not entered, and a missing folder throws, which fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(SCURRY_SOURCE_DIR "/assets/templates")) {
        const std::string name = entry.path().stem().string();
        EXPECT_NE(session.resources().loadTemplate(name), nullptr) << name;
        ++read;
    }
    // Without this an empty folder would pass, as the loop would have checked nothing.
    EXPECT_GT(read, 0);
    // A non-null template is not enough: the store must not have noted a failure along the way
    // either.
    EXPECT_TRUE(session.resources().failures().empty()) << firstFailure();
}

TEST_F(ShippedTemplatesTest, EachLookIsDrawnWhereTheGameMakesItAndTouchesNothing) {
    struct Case {
        const char* name;
        /// As the game makes it: the marker 1 m over its target, the cheese turned up onto the floor.
        Vec3 position;
        Vec3 euler;
        // Bounds on the world y of the lowest and highest drawn points. They include the position
        // above: the marker is made at y 1, so a bottom of 0.997 to 1.003 means its tip lies
        // within 3 mm of its origin.
        float lowestBottom, highestBottom;
        float lowestTop, highestTop;
        float narrowest, widest;
        /// Lies on the floor: no part of it under 3 cm high throws a shadow.
        bool flat;
    };
    const Case cases[] = {
        // The marker's tip is its origin, so that its pulse and spin keep it over the target.
        {"Target Marker", {0, 1, 0}, {0, 0, 0}, 0.997f, 1.003f, 1.75f, 1.85f, 0.3f, 0.5f, false},
        {"Target Ring", {0, 0, 0}, {0, 0, 0}, 0.0f, 0.03f, 0.0f, 0.05f, 0.8f, 1.0f, true},
        {"Cheese", {0, 0, 0}, {-90, 0, 0}, -0.003f, 0.003f, 0.08f, 0.14f, 0.2f, 0.3f, false},
        {"Finish Nest", {0, 0, 0}, {0, 0, 0}, 0.0f, 0.003f, 0.6f, 1.5f, 1.8f, 2.2f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* look = make(c.name, c.position, c.euler);
        // A fatal check, because drawnBy() dereferences the look. It ends the whole test, so the
        // cases after a missing template are not run.
        ASSERT_NE(look, nullptr) << firstFailure();
        const Drawn drawn = drawnBy(*look);
        EXPECT_GE(drawn.min.y, c.lowestBottom);
        EXPECT_LE(drawn.min.y, c.highestBottom);
        EXPECT_GE(drawn.max.y, c.lowestTop);
        EXPECT_LE(drawn.max.y, c.highestTop);
        EXPECT_GE(drawn.across(), c.narrowest);
        EXPECT_LE(drawn.across(), c.widest);
        if (c.flat) {
            EXPECT_EQ(drawn.flatShadowCasters, 0);
        }
        EXPECT_TRUE(look->getComponentsInChildren<Collider>(true).empty()) << "a look never collides";
        look->destroy();
    }

    // A target on a rug: the whole ring lies over the rug's pattern.
    SceneObject* rug = make("Rug", Vec3(0.0f));
    SceneObject* ring = make("Target Ring", Vec3(0.0f));
    ASSERT_NE(rug, nullptr);
    ASSERT_NE(ring, nullptr);
    // Both stand at y 0, so the gap comes from the templates themselves. The table lets the ring's
    // underside be at most 0.03 m up, so the rug's top has to be lower than that.
    EXPECT_GT(drawnBy(*ring).min.y, drawnBy(*rug).max.y);
}

TEST_F(ShippedTemplatesTest, ACheeseBurstAtTheMouseFliesUpAndApartWithoutPushingItAndIsGoneInASecond) {
    ASSERT_NE(mouse, nullptr);
    // The mouse must be at rest before its position is noted, or its own settling would look like
    // a push from the burst.
    framesFor(0.5f);  // settled on the floor
    const Vec3 mouseAt = mouse->transform().position();
    SceneObject* burst = make("Cheese Burst", mouseAt, Vec3(-90.0f, 0.0f, 0.0f));
    ASSERT_NE(burst, nullptr) << firstFailure();
    // The pieces are destroyed while the test still holds them. A Ref then tests false, where a
    // plain pointer would dangle.
    std::vector<Ref<SceneObject>> pieces;
    for (Transform* child : burst->transform().children()) {
        EXPECT_EQ(child->object().name(), "Cheese Piece");
        pieces.emplace_back(&child->object());
    }
    // The count must be checked before it is used: the mean direction below divides by it.
    ASSERT_GE(pieces.size(), 6u);
    ASSERT_LE(pieces.size(), 10u);

    framesFor(0.25f);
    Vec2 spread(0.0f);
    for (const Ref<SceneObject>& piece : pieces) {
        ASSERT_TRUE(piece);
        const Vec3 offset = piece->transform().position() - mouseAt;
        EXPECT_GT(offset.y, 0.5f) << "flying up";
        const Vec2 out(offset.x, offset.z);
        EXPECT_GT(glm::length(out), 0.15f) << "and outwards";
        // Sums unit vectors, so that a fast piece weighs no more than a slow one. A piece with no
        // sideways offset would give NaN, which fails the comparison after the loop too.
        spread += glm::normalize(out);
    }
    // The mean is 0 when the directions cancel out and 1 when the pieces all fly the same way.
    // With six pieces the summed vector must be shorter than 1.8.
    EXPECT_LT(glm::length(spread) / static_cast<float>(pieces.size()), 0.3f) << "in every direction";

    // 0.25 + 0.65 = 0.9 s after the burst: long enough to fall back, yet just before the pieces
    // go.
    framesFor(0.65f);
    for (const Ref<SceneObject>& piece : pieces) {
        ASSERT_TRUE(piece);
        EXPECT_GT(piece->transform().position().y, 0.0f) << "held up by the floor";
    }
    EXPECT_LT(glm::distance(mouse->transform().position(), mouseAt), 1e-5f) << "never pushed";

    // Now 1.1 s after the burst, past the pieces' one second.
    framesFor(0.2f);
    for (const Ref<SceneObject>& piece : pieces) {
        EXPECT_FALSE(piece) << "each piece removes itself after a second";
    }
    // The pieces remove themselves but not their parent, which is still there once it is empty.
    EXPECT_FALSE(burst->isDestroyed());
}

TEST_F(ShippedTemplatesTest, AChildHamsterIsTwoThirdsOfAHamsterAndWalksOnItsLegsToStopShortOfTheFinishPoint) {
    SceneObject* parent = make("Hamster Model", Vec3(2.0f, 0.0f, -6.0f));
    SceneObject* child = make("Child Hamster", Vec3(1.0f, 0.0f, -4.0f), Vec3(0.0f, -90.0f, 0.0f));
    ASSERT_NE(parent, nullptr) << firstFailure();
    ASSERT_NE(child, nullptr) << firstFailure();
    // Both are measured while turned by a multiple of 90°, so that a side of the world-aligned box
    // is the body's length. At the -60° set below, length and width would mix.
    const Drawn grown = drawnBy(*parent);
    const Drawn small = drawnBy(*child);
    EXPECT_NEAR(small.min.y, 0.0f, 0.005f) << "standing on the floor";
    const float ratio = small.size().x / grown.size().z;  // the child faces -x, the grown-up +z
    EXPECT_GE(ratio, 0.6f);
    EXPECT_LE(ratio, 0.7f);
    // Somewhat off the point's line, so that it has to turn onto it.
    child->transform().setEulerAngles(Vec3(0.0f, -60.0f, 0.0f));

    SceneObject& point = scene().createObject("Finish Point");
    point.transform().setPosition(Vec3(-1.0f, 0.0f, -4.0f));
    // One call sets the child walking; the frames that follow carry it on. The point is 2 m away
    // along -x, and the child starts 30° off that line.
    child->getComponent<ChildHamster>()->HamsterMovePosition(point);
    Transform* leg = child->transform().findChild("Leg FL");
    ASSERT_NE(leg, nullptr);
    // The leg's pose before the first step, against which the swing is measured.
    const Quat rest = leg->localRotation();
    float widestSwing = 0.0f;
    // The leg swings back and forth, so one sample could catch it near its rest pose. The largest
    // angle over 60 frames is kept instead.
    for (int i = 0; i < 60; ++i) {
        frame();
        widestSwing =
            std::max(widestSwing, glm::degrees(glm::angle(glm::inverse(rest) * leg->localRotation())));
    }
    EXPECT_GT(widestSwing, 20.0f) << "walking on its legs";

    framesFor(2.0f);
    const Vec3 at = child->transform().position();
    // Stopping 0.4 m short of a point 2 m away means a walk of about 1.6 m.
    EXPECT_NEAR(glm::distance(at, point.transform().position()), 0.4f, 0.05f);
    EXPECT_NEAR(at.y, 0.0f, 0.01f) << "its capsule stands it on the floor";
    // Being at the right distance could also be a moment in passing. A still body and a zero
    // animation speed show that the walk has ended.
    EXPECT_LT(glm::length(child->getComponent<Rigidbody>()->velocity()), 1e-3f);
    EXPECT_EQ(child->getComponent<Animator>()->getFloat("speed"), 0.0f);
}

TEST_F(ShippedTemplatesTest, TheHealthRowLightsOneCheeseAtATimeAndTheScreenArrowLeavesTouchesToTheStick) {
    SceneObject* row = scene().find("Health Row");
    // The second argument lets find() return an object that is switched off, as the arrow is until
    // play starts.
    SceneObject* arrow = scene().find("Screen Arrow", true);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->activeSelf()) << "shown when play starts";
    // An inventory made for this test and pointed at the shipped row, so that the healthUp() calls
    // below decide what is lit.
    Inventory& health = scene().createObject("Health Holder").addComponent<Inventory>();
    health.health = row;
    // Checks first and adds after, so the pass with 0 lit requires the scene to ship with the
    // three icons off. With 2 lit, children 0 and 1 are on and child 2 is off. The children's
    // order in the scene is therefore part of what is tested.
    for (int lit = 0; lit <= 3; ++lit) {
        for (int i = 0; i < 3; ++i) {
            SceneObject& icon = row->transform().child(i)->object();
            EXPECT_EQ(icon.name(), "Cheese " + std::to_string(i + 1));
            EXPECT_EQ(icon.activeSelf(), i < lit) << lit << " lit";
        }
        health.healthUp();
    }

    // Shown and moved by the route over the stick's half of the screen, the arrow lets a finger on it
    // through to the stick, whose base jumps there.
    arrow->setActive(true);
    frame();
    auto* rect = arrow->getComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    for (const Vec2 offset : {Vec2(0.0f), Vec2(-300.0f, 200.0f)}) {
        rect->setAnchoredPosition(offset);
        frame();
        const Vec2 centre = rect->screenCenter();
        press(centre);
        // The stick's base comes to the finger only if the press gets past the arrow lying on top
        // of it.
        EXPECT_NEAR(glm::distance(Vec2(stick->Background->transform().position()), centre), 0.0f, 0.5f);
        // Lifts the finger so that the next offset is tried with a new press.
        release();
    }
}

/// An element's rectangle on the screen (unit: px), as its Transform turns and scales it.
struct ScreenBox {
    Vec2 min{std::numeric_limits<float>::max()};
    Vec2 max{std::numeric_limits<float>::lowest()};

    Vec2 size() const { return max - min; }
    // The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at
    // x 100 and one starting there are apart.
    bool overlaps(const ScreenBox& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    bool inside(Vec2 screen) const {
        return min.x >= 0.0f && min.y >= 0.0f && max.x <= screen.x + 0.01f && max.y <= screen.y + 0.01f;
    }
};

// Declared ahead because the overload by name calls it before its definition.
ScreenBox screenBoxOf(const SceneObject* object);
// Finds hidden elements too. An unknown name gives null, which the other overload reports.
ScreenBox screenBoxOf(Scene& scene, const char* name) {
    return screenBoxOf(scene.find(name, true));
}

ScreenBox screenBoxOf(const SceneObject* object) {
    ScreenBox box;
    const auto* rect = object ? object->getComponent<RectTransform>() : nullptr;
    if (!rect) {
        // The failure has to be raised here: the untouched, inverted box would pass inside() and
        // overlap nothing.
        ADD_FAILURE() << "no element";
        return box;
    }
    const Vec4 local = rect->localRect();
    const Mat4 toScreen = object->transform().localToWorldMatrix();
    // The rectangle is read as left, bottom, right, top. All four corners are transformed because
    // a turned element can have any of them outermost.
    for (const Vec2 corner : {Vec2(local.x, local.y), Vec2(local.z, local.y), Vec2(local.x, local.w),
                              Vec2(local.z, local.w)}) {
        const Vec2 at(toScreen * Vec4(corner, 0.0f, 1.0f));
        box.min = glm::min(box.min, at);
        box.max = glm::max(box.max, at);
    }
    return box;
}

TEST(LevelSceneLayoutTest, HudPanelsAndTheF3OverlayLeaveTheLevelInViewAndKeepApartOnEveryScreen) {
    struct Case {
        const char* what;
        Vec2 screen;
        bool portrait;
    };
    const Case cases[] = {
        {"the phone the layout is made for", Vec2(1080.0f, 1920.0f), true},
        {"a taller phone", Vec2(1080.0f, 2340.0f), true},
        {"a landscape window", Vec2(960.0f, 540.0f), false},
        {"a wide landscape phone", Vec2(2340.0f, 1080.0f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The screen size is fixed when a level is built, so each case builds its own, which is
        // gone at the end of the pass.
        ShippedLevel level(c.screen);
        Scene& scene = *level.session.engine().scene();
        const SceneObject* root = scene.find("Canvas");
        ASSERT_NE(root, nullptr);
        const Canvas& canvas = *root->getComponent<Canvas>();
        if (c.portrait) {
            // Portrait screens are laid out as they always were: the width's and height's ratios
            // blended half and half, one pixel a unit on the phone the layout is made for.
            EXPECT_FLOAT_EQ(canvas.scaleFactor(),
                            canvasScaleFactor(c.screen, Vec2(1080.0f, 1920.0f), canvas.matchWidthOrHeight));
            EXPECT_FLOAT_EQ(canvasScaleFactor(Vec2(1080.0f, 1920.0f), Vec2(1080.0f, 1920.0f), 0.5f), 1.0f);
        } else {
            // At 960 by 540 the width's ratio to the layout is 0.89 and the height's 0.28, so a
            // factor below the plain blend is one pulled towards the height.
            EXPECT_LT(canvas.scaleFactor(),
                      canvasScaleFactor(c.screen, Vec2(1080.0f, 1920.0f), canvas.matchWidthOrHeight))
                << "leaning on the height";
        }

        // The HUD: the cheese row top left, the gold counter top right, on the screen and apart.
        const ScreenBox cheese = screenBoxOf(scene, "Health Row");
        const ScreenBox slots = screenBoxOf(scene, "Health Slots");
        const ScreenBox gold = screenBoxOf(scene, "Gold");
        for (const ScreenBox* box : {&cheese, &slots, &gold}) {
            EXPECT_TRUE(box->inside(c.screen)) << box->min.x << ", " << box->min.y << " to " << box->max.x
                                               << ", " << box->max.y;
            EXPECT_GT(box->size().y, 30.0f) << "big enough to read";
        }
        EXPECT_FALSE(cheese.overlaps(gold));
        // Screen y grows upwards: on a screen 1920 px high the row's lower edge must be above
        // 1536.
        EXPECT_GT(cheese.min.y, c.screen.y * 0.8f) << "at the top";

        // The F3 overlay, with figures as wide as they come, keeps clear of the HUD.
        FrameStatsOverlay& stats = level.session.canvas().frameStats();
        stats.recordFrame(99.9f, 99999);
        const FontFace* face = level.session.canvas().fonts().face(false);
        // Fatal, since the panel's size is worked out from the dereferenced face.
        ASSERT_NE(face, nullptr) << "the game's font";
        const Vec4 overlay = stats.panelRect(*face, c.screen);
        const ScreenBox statsBox{Vec2(overlay.x, overlay.y), Vec2(overlay.z, overlay.w)};
        EXPECT_TRUE(statsBox.inside(c.screen));
        EXPECT_GT(statsBox.size().x, 10.0f * statsBox.size().y) << "the whole line";
        for (const ScreenBox* box : {&cheese, &slots, &gold}) {
            EXPECT_FALSE(statsBox.overlaps(*box)) << statsBox.min.x << ", " << statsBox.min.y << " to "
                                                  << statsBox.max.x << ", " << statsBox.max.y;
        }

        // The start panel once it has slid in, its height swelling with the pulse: well under half the
        // screen, clear of the HUD.
        level.framesFor(1.2f);
        const ScreenBox start = screenBoxOf(scene, "Start Panel");
        EXPECT_TRUE(start.inside(c.screen));
        // On the 1080 by 1920 phone a quarter of the screen is 518,400 px², so a panel 900 px wide
        // must stay under 576 px in height.
        EXPECT_LT(start.size().x * start.size().y, 0.25f * c.screen.x * c.screen.y);
        EXPECT_FALSE(start.overlaps(cheese));
        EXPECT_FALSE(start.overlaps(gold));
        if (c.screen == Vec2(1080.0f, 1920.0f)) {
            EXPECT_NEAR(start.size().x, 900.0f, 0.5f) << "as the scene gives it";
        }

        // The result cards leave the level around them in view.
        for (const char* panel : {"Fail Panel", "Success Panel"}) {
            // The result panels may be hidden, so they are looked up with the flag. Once switched
            // on, the plain find() below can see them.
            SceneObject* shown = scene.find(panel, true);
            ASSERT_NE(shown, nullptr) << panel;
            shown->setActive(true);
        }
        level.frame();
        for (const char* panel : {"Fail Panel", "Success Panel"}) {
            const SceneObject* card = &scene.find(panel)->transform().child(0)->object();
            // The card is taken by position, as the panel's first child; the name check catches a
            // reordered panel before the wrong element is measured.
            ASSERT_EQ(card->name(), "Card");
            const ScreenBox box = screenBoxOf(card);
            EXPECT_TRUE(box.inside(c.screen)) << panel;
            // On the 1080 by 1920 phone the card may be at most 1152 px high and 972 px wide.
            EXPECT_LE(box.size().y, 0.6f * c.screen.y) << panel;
            EXPECT_LE(box.size().x, 0.9f * c.screen.x) << panel;
        }
    }
}

}  // namespace
}  // namespace scurry::game
