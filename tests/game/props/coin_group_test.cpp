// The shipped "Coin Group" in the shipped level: its coins spray out a metre or two and settle on the
// floor; the score board they fly to sits over the gold counter, and a coin taken by a collector on the
// mouse lands there as one more gold.

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <fstream>
#include <vector>

#include "engine/assets/resource_store.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_flow/game_manager.h"
#include "game/props/coin_collecting.h"
#include "game/props/coins.h"
#include "tests/support/shipped_level.h"

namespace scurry::game {
namespace {

/// Where the group stands: beside and a little ahead of the mouse at (0, 0, -5).
constexpr Vec3 kGroupAt{-1.2f, 0.0f, -4.2f};

nlohmann::json templateObject(const char* name) {
    std::ifstream file(std::string(SCURRY_SOURCE_DIR "/assets/templates/") + name + ".json");
    return nlohmann::json::parse(file)["object"];
}

class CoinGroupTest : public ::testing::Test, public ShippedLevel {
protected:
    // Only the group under test: the level's own groups are taken away, so that none of their coins
    // reaches the mouse's collector.
    CoinGroupTest() {
        for (const char* placed : {"Coins Hall", "Coins Bedroom"}) {
            if (SceneObject* group = scene().find(placed)) {
                group->destroy();
            }
        }
        session.runFrames(1, kFrame);
    }

    Scene& scene() { return *session.engine().scene(); }
    SceneObject* makeGroup() {
        SceneObject* made = session.resources().instantiateTemplate("Coin Group", scene());
        if (made) {
            made->transform().setPosition(kGroupAt);
        }
        return made;
    }
    std::vector<Coins*> coinsOf(SceneObject& group) {
        std::vector<Coins*> found;
        for (Transform* child : group.transform().children()) {
            found.push_back(child->object().getComponent<Coins>());
        }
        return found;
    }
    /// Where the main camera shows a point, in screen pixels from the bottom left.
    Vec2 onScreen(Vec3 world) {
        const SceneObject& eye = *scene().find("Main Camera");
        const Transform& t = eye.transform();
        const Camera& camera = *eye.getComponent<Camera>();
        const Vec2 screen = session.input().screenSize();
        const Mat4 view = glm::lookAtLH(t.position(), t.position() + t.forward(), t.up());
        const Mat4 projection = glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), screen.x / screen.y,
                                                      camera.nearPlane, camera.farPlane);
        const Vec4 clip = projection * view * Vec4(world, 1.0f);
        return (Vec2(clip) / clip.w + Vec2(1.0f)) * 0.5f * screen;
    }
};

TEST_F(CoinGroupTest, ItsFiveCoinsSprayAMetreOrTwoOutAndSettleOnTheFloor) {
    // Its coins are the single coin's template written out in place, as direct children of the group.
    nlohmann::json single = templateObject("Coin");
    single.erase("name");
    const nlohmann::json group = templateObject("Coin Group");
    ASSERT_EQ(group["children"].size(), 5u);
    for (nlohmann::json coin : group["children"]) {
        coin.erase("name");
        coin.erase("position");
        EXPECT_EQ(coin, single);
    }

    // Out of the way, so that its collector takes no coin.
    mouse->transform().setPosition(Vec3(2.5f, 0.01f, 7.0f));
    SceneObject* made = makeGroup();
    ASSERT_NE(made, nullptr);
    const std::vector<Coins*> coins = coinsOf(*made);
    ASSERT_EQ(coins.size(), 5u);
    EXPECT_EQ(made->getComponent<CoinCollecting>()->scoreBoard.get(), scene().find("Score Board"));
    for (Coins* coin : coins) {
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->object().tag(), "coin");
        EXPECT_FALSE(coin->getComponent<Collider>()->enabled()) << "on only at the end of the burst";
    }

    framesFor(2.5f);
    float total = 0.0f;
    for (Coins* coin : coins) {
        const Vec3 at = coin->transform().position();
        const float out = glm::distance(Vec2(at.x, at.z), Vec2(kGroupAt.x, kGroupAt.z));
        EXPECT_GT(at.y, 0.0f) << "on the floor, not through it";
        EXPECT_LT(at.y, 0.1f);
        EXPECT_GT(out, 0.3f);
        EXPECT_LT(out, 3.5f);
        EXPECT_TRUE(coin->getComponent<Rigidbody>()->isKinematic()) << "settled";
        EXPECT_TRUE(coin->getComponent<Collider>()->isTrigger());
        total += out;
    }
    EXPECT_GT(total / 5.0f, 0.8f);
    EXPECT_LT(total / 5.0f, 2.5f);
}

TEST_F(CoinGroupTest, ACoinTakenByTheMousesCollectorFliesToTheScoreBoardOverTheGoldCounter) {
    ASSERT_NE(mouse, nullptr);
    SceneObject* board = scene().find("Score Board");
    ASSERT_NE(board, nullptr);
    auto* counter = scene().find("Gold")->getComponent<RectTransform>();
    auto* icon = scene().find("Gold Icon")->getComponent<RectTransform>();
    EXPECT_TRUE(counter->containsScreenPoint(onScreen(board->transform().position())));
    EXPECT_LT(glm::distance(onScreen(board->transform().position()), icon->screenCenter()), icon->size().x);

    // The level gives the mouse its collector.
    Transform* collector = mouse->transform().findChild("Collector");
    ASSERT_NE(collector, nullptr);
    EXPECT_EQ(collector->object().tag(), "hamster");
    EXPECT_TRUE(collector->object().getComponent<SphereCollider>()->isTrigger());

    mouse->transform().setPosition(Vec3(2.5f, 0.01f, 7.0f));
    SceneObject* made = makeGroup();
    ASSERT_NE(made, nullptr);
    framesFor(2.5f);
    Coins& coin = *coinsOf(*made).front();
    Ref<SceneObject> flying = &coin.object();
    const Vec3 at = coin.transform().position();
    mouse->transform().setPosition(Vec3(at.x, 0.01f, at.z));
    while (flying && session.engine().time().time < 6.0) {
        EXPECT_EQ(globals().scorePoint, 0);
        frame();
    }
    EXPECT_FALSE(flying) << "it reached the board";
    EXPECT_EQ(globals().scorePoint, 1);
    EXPECT_EQ(globals().gameManager->scoreText->text(), "1");
    int heard = 0;
    for (const PlayedSound& sound : session.audio().record()->played()) {
        heard += sound.clip == "coin";
    }
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(counter->containsScreenPoint(onScreen(board->transform().position())))
        << "the board rides on the camera";
}

}  // namespace
}  // namespace scurry::game
