#pragma once

// A small level scene for coins, written into a folder of its own: the hub with its gold counter and the
// coin sound, a floor, a score board high above it, and the mouse with a trigger "Collector" child
// tagged "hamster". Coins are made in code under a group whose burst is switched off, so that each one
// simply drops where a test puts it.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "engine/ui/text.h"
#include "game/game_flow/game_manager.h"
#include "game/game_flow/globals.h"
#include "game/props/coin_collecting.h"
#include "game/props/coins.h"
#include "session/game_session.h"
#include "tests/support/played_sounds.h"
#include "tests/support/recording_listener.h"
#include "tests/support/temp_folder.h"

namespace scurry::game {

class CoinScene {
public:
    /// One physics step per frame.
    static constexpr float kFrame = 0.02f;
    static constexpr Vec3 kBoard{0.0f, 5.0f, -3.0f};
    static constexpr Vec3 kMouseAway{6.0f, 0.01f, 6.0f};
    static constexpr Vec4 kGold{1.0f, 0.74f, 0.12f, 1.0f};

    CoinScene() {
        writeAssets();
        session.start("Coins");
        session.runFrames(1, kFrame);
        mouse = scene().find("Hamster");
        board = scene().find("Score Board");
    }
    Scene& scene() { return *session.engine().scene(); }
    /// The session's globals: fresh with each scene.
    Globals& globals() { return session.globals(); }
    double now() { return session.engine().time().time; }
    void frames(int count) { session.runFrames(count, kFrame); }
    void framesFor(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    /// A coin group at the origin whose burst never runs; its coins fly to the score board.
    SceneObject& group(bool withCollecting = true) {
        SceneObject& made = scene().createObject("Group");
        if (withCollecting) {
            auto& collecting = made.addComponent<CoinCollecting>();
            collecting.setEnabled(false);
            collecting.scoreBoard = board;
        }
        return made;
    }
    /// A coin as the template makes one, its collider already on, `at` in world space.
    Coins& coin(SceneObject& parent, Vec3 at) {
        Scene::BuildScope building(scene());
        SceneObject& made = scene().createObject("Coin", &parent.transform());
        made.setTag("coin");
        made.setLayer(2);
        made.transform().setPosition(at);
        made.transform().setLocalScale(Vec3(0.24f, 0.03f, 0.24f));
        made.addComponent<MeshFilter>().setPrimitive(Primitive::Cylinder);
        made.addComponent<MeshRenderer>().material().color = kGold;
        made.addComponent<Rigidbody>().setMass(0.05f);
        made.addComponent<BoxCollider>().setSize(Vec3(1.0f, 2.0f, 1.0f));
        made.addComponent<test_support::RecordingListener>(test_support::RecordingListener::kContacts);
        return made.addComponent<Coins>();
    }
    /// Every contact the coin was told of: when, and with what tag.
    static test_support::RecordingListener& contacts(Coins& coin) {
        return *coin.getComponent<test_support::RecordingListener>();
    }
    static Vec4 colour(Coins& coin) { return coin.getComponent<MeshRenderer>()->material().color; }
    static bool settled(Coins& coin) {
        return coin.getComponent<Rigidbody>()->isKinematic() && coin.getComponent<Collider>()->isTrigger();
    }
    /// Lifts the coin to `height` over where it lies, still and flat, to drop again.
    void lift(Coins& coin, float height) {
        const Vec3 at = coin.transform().position();
        coin.transform().setPosition(Vec3(at.x, height, at.z));
        coin.transform().setRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
        coin.getComponent<Rigidbody>()->setVelocity(Vec3(0.0f));
        coin.getComponent<Rigidbody>()->setAngularVelocity(Vec3(0.0f));
    }
    /// Runs frames until the coin is told of one more floor contact; returns when it came.
    double untilFloorContact(Coins& coin, float within = 2.0f) {
        const int before = contacts(coin).count("contact", "zemin");
        const double end = now() + within;
        while (contacts(coin).count("contact", "zemin") == before && now() < end) {
            frames(1);
        }
        return contacts(coin).count("contact", "zemin") > before ? contacts(coin).entries.back().time : -1.0;
    }
    /// A coin dropped from 0.3 m, and dropped again from 0.5 m once armed: settled when this returns.
    void settle(Coins& coin) {
        framesFor(0.8f);
        lift(coin, 0.5f);
        untilFloorContact(coin);
        framesFor(0.3f);
    }
    /// Puts the mouse on the coin, so that its collector takes it in the next step.
    void mouseOnto(Coins& coin) {
        const Vec3 at = coin.transform().position();
        mouse->transform().setPosition(Vec3(at.x, 0.01f, at.z));
    }
    int sounds(const std::string& clip) { return test_support::timesPlayed(session.audio(), clip); }
    std::string counterText() { return globals().gameManager->scoreText->text(); }

    test_support::TempFolder data;
    test_support::TempFolder assets;
    GameSession session{SessionOptions{assets.path(), data.path(), 1, false, {}}};
    SceneObject* mouse = nullptr;
    SceneObject* board = nullptr;

private:
    using Json = nlohmann::json;

    void writeAssets() {
        std::filesystem::create_directories(assets.path() / "sounds");
        std::filesystem::copy_file(SCURRY_SOURCE_DIR "/assets/sounds/coin.wav",
                                   assets.path() / "sounds" / "coin.wav");
        Json level = Json::parse(R"({"objects": [
            {"name": "Follow Camera", "components": [{"type": "VirtualCamera", "priority": 1}]},
            {"name": "Finish Camera", "components": [{"type": "VirtualCamera"}]},
            {"name": "Success Panel"},
            {"name": "Fail Panel"},
            {"name": "Game Manager", "components": [
              {"type": "GameManager", "followCam": {"object": "Follow Camera"}, "finishCam": {"object": "Finish Camera"},
               "successPanel": "Success Panel", "failPanel": "Fail Panel",
               "scoreText": {"object": "Canvas/Gold Text"}, "goldImage": {"object": "Canvas/Gold Icon"}},
              {"type": "AudioSource", "clip": "coin"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Gold Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
              {"name": "Gold Text", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "0"}]}]},
            {"name": "Floor", "tag": "zemin", "position": [0, -0.1, 0], "components": [{"type": "BoxCollider", "size": [20, 0.2, 20]}]},
            {"name": "Score Board"},
            {"name": "Hamster", "tag": "mouse", "layer": 9, "components": [
              {"type": "Rigidbody", "drag": 8, "constraints": ["FreezeRotation"]},
              {"type": "CapsuleCollider", "center": [0, 0.15, 0], "radius": 0.15, "height": 0.6, "direction": 2}],
             "children": [{"name": "Collector", "tag": "hamster", "layer": 2, "components": [
              {"type": "SphereCollider", "isTrigger": true, "center": [0, 0.15, 0], "radius": 0.35}]}]}]})");
        for (Json& object : level["objects"]) {
            if (object["name"] == "Score Board") {
                object["position"] = {kBoard.x, kBoard.y, kBoard.z};
            } else if (object["name"] == "Hamster") {
                object["position"] = {kMouseAway.x, kMouseAway.y, kMouseAway.z};
            }
        }
        assets.write("scenes/Coins.json", level.dump(2));
    }
};

}  // namespace scurry::game
