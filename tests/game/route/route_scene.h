#pragma once

// A small level scene written into a folder of its own: a hub with its cameras and panels, a floor, the
// mouse with its health row, a route of targets along +z with the screen arrow, and a finish with its
// point and effect. Its templates are plain stand-ins (a marker, a burst of two cheese pieces, a cheese,
// a child hamster), so the tests watch the route and the finish rather than the shipped look.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "game/game_flow/globals.h"
#include "game/route/direction.h"
#include "game/route/finish.h"
#include "session/game_session.h"
#include "tests/support/played_sounds.h"
#include "tests/support/temp_folder.h"

namespace scurry::game {

class RouteScene {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    /// The marker hovers this high over the current target.
    static constexpr float kMarkerHeight = 1.0f;
    /// The finish area's centre; its point is there on the floor.
    static constexpr Vec3 kFinish{0.0f, 0.0f, 30.0f};

    /// Targets at z = 4, 8, 12, ... on the line x = 0; with `lastOnFinish`, the last one on the finish
    /// point instead, as the shipped levels lay it.
    explicit RouteScene(int targets, bool lastOnFinish = false) : lastOnFinish_(lastOnFinish) {
        writeAssets(targets);
        session.start("Route");
        session.runFrames(2, kFrame);
        mouse = scene().find("Hamster");
        route = scene().findObjectOfType<Direction>();
        finish = scene().findObjectOfType<Finish>();
    }
    Scene& scene() { return *session.engine().scene(); }
    /// The session's globals: fresh with each scene.
    Globals& globals() { return session.globals(); }
    void framesFor(float seconds) { session.runFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
    void startPlay() {
        globals().playerControlActive = true;
        globals().isGameActive = true;
        globals().startActive = true;
        session.runFrames(1, kFrame);
    }
    static Vec3 targetPosition(int index) { return Vec3(0.0f, 0.0f, 4.0f * static_cast<float>(index + 1)); }
    /// Where this scene's target `index` lies.
    Vec3 targetAt(int index) const {
        return lastOnFinish_ && index == targets_ - 1 ? kFinish : targetPosition(index);
    }
    /// Walks the mouse onto each target in turn, the first `count` of them (all when negative).
    void reachTargets(int count = -1) {
        for (int i = 0; i < (count < 0 ? targets_ : count); ++i) {
            moveMouseTo(targetAt(i));
        }
    }
    SceneObject& target(int index) { return *scene().find("Target " + std::to_string(index + 1), true); }
    /// Puts the mouse on a point of the floor, facing +z, and runs two frames, so that triggers there see it.
    void moveMouseTo(Vec3 at) {
        mouse->transform().setPosition(at + Vec3(0.0f, 0.01f, 0.0f));
        mouse->transform().setRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
        session.runFrames(2, kFrame);
    }
    SceneObject* marker() { return scene().find("Marker", true); }
    SceneObject& icon(int index) { return *scene().find("Icon " + std::to_string(index + 1), true); }
    /// The live object of this name made last.
    SceneObject* newest(const std::string& name) {
        SceneObject* last = nullptr;
        for (const auto& object : scene().objects()) {
            if (!object->isDestroyed() && object->name() == name) {
                last = object.get();
            }
        }
        return last;
    }
    /// Live objects of this name.
    int count(const std::string& name) {
        int found = 0;
        for (const auto& object : scene().objects()) {
            found += !object->isDestroyed() && object->name() == name;
        }
        return found;
    }
    int sounds(const std::string& clip) { return test_support::timesPlayed(session.audio(), clip); }

    bool lastOnFinish_ = false;
    int targets_ = 0;
    test_support::TempFolder data;
    test_support::TempFolder assets;
    GameSession session{SessionOptions{assets.path(), data.path(), 1, false, {}}};
    SceneObject* mouse = nullptr;
    Direction* route = nullptr;
    Finish* finish = nullptr;

private:
    using Json = nlohmann::json;

    void writeAssets(int targets) {
        targets_ = targets;
        std::filesystem::create_directories(assets.path() / "sounds");
        std::filesystem::copy_file(SCURRY_SOURCE_DIR "/assets/sounds/bubble.wav",
                                   assets.path() / "sounds" / "bubble.wav");
        assets.write("templates/Marker.json",
                     Json{{"object", {{"name", "Marker"}, {"scale", {0.5, 0.5, 0.5}}}}}.dump());
        const Json piece = {{"name", "Piece"}, {"components", Json::array({{{"type", "CheeseParticle"}}})}};
        assets.write("templates/Burst.json",
                     Json{{"object", {{"name", "Burst"}, {"children", Json::array({piece, piece})}}}}.dump());
        assets.write("templates/Cheese.json",
                     Json{{"object", {{"name", "Cheese"}, {"scale", {0.3, 0.3, 0.3}}}}}.dump());
        assets.write("templates/Child.json", Json::parse(R"({"object": {"name": "Child", "components": [
            {"type": "Rigidbody", "mass": 0.2, "constraints": ["FreezeRotation"]},
            {"type": "CapsuleCollider", "center": [0, 0.08, 0], "radius": 0.07, "height": 0.24, "direction": 2},
            {"type": "Animator", "parameters": {"speed": "float"}},
            {"type": "ChildHamster"}]}})")
                                                 .dump());
        assets.write("scenes/Route.json", scene(targets).dump(2));
    }

    Json scene(int targets) const {
        Json routeJson =
            Json::parse(R"({"name": "Route", "components": [{"type": "AudioSource"}, {"type": "Direction",
            "currentTargetPrefab": "Marker", "uiDir": "Canvas/Screen Arrow", "cheeseParticlePrefab": "Burst",
            "bubble": "bubble"}]})");
        routeJson["components"][1]["currentTargetOffset"] = {0.0, kMarkerHeight, 0.0};
        for (int i = 0; i < targets; ++i) {
            const std::string name = "Target " + std::to_string(i + 1);
            const Vec3 at = targetAt(i);
            routeJson["components"][1]["Targets"].push_back("Route/" + name);
            routeJson["children"].push_back(
                {{"name", name}, {"position", {at.x, at.y, at.z}}, {"components", Json::parse(R"([
                {"type": "BoxCollider", "isTrigger": true, "center": [0, 0.5, 0], "size": [1, 1, 1]},
                {"type": "Targets", "dir": {"object": "Route", "component": "Direction"}}])")}});
        }
        Json finishJson = Json::parse(R"({"name": "Finish", "components": [
            {"type": "BoxCollider", "isTrigger": true, "center": [0, 0.5, 0], "size": [3, 1, 3]},
            {"type": "AudioSource"},
            {"type": "Finish", "finishPoint": "Finish/Finish Point", "finishEffect": "Effect",
             "finishCam": {"object": "Finish Camera"}, "childHmasterPrefab": "Child", "cheesePrefab": "Cheese",
             "directionCls": {"object": "Route"}, "bubble": "bubble"}],
            "children": [{"name": "Finish Point"}]})");
        finishJson["position"] = {kFinish.x, kFinish.y, kFinish.z};
        Json level = Json::parse(R"({"objects": [
            {"name": "Follow Camera", "components": [{"type": "VirtualCamera", "priority": 1}]},
            {"name": "Finish Camera", "components": [{"type": "VirtualCamera"}]},
            {"name": "Success Panel"},
            {"name": "Fail Panel"},
            {"name": "Game Manager", "components": [{"type": "GameManager", "followCam": {"object": "Follow Camera"},
             "finishCam": {"object": "Finish Camera"}, "successPanel": "Success Panel", "failPanel": "Fail Panel"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Screen Arrow", "components": [{"type": "RectTransform"}, {"type": "UIdirection"}]},
              {"name": "Row", "components": [{"type": "RectTransform"}], "children": [
                {"name": "Icon 1", "active": false}, {"name": "Icon 2", "active": false},
                {"name": "Icon 3", "active": false}]}]},
            {"name": "Floor", "position": [0, -0.1, 0], "components": [{"type": "BoxCollider", "size": [20, 0.2, 80]}]},
            {"name": "Hamster", "tag": "mouse", "position": [0, 0.01, -3], "components": [
              {"type": "Rigidbody", "drag": 8, "constraints": ["FreezeRotation"]},
              {"type": "CapsuleCollider", "center": [0, 0.15, 0], "radius": 0.15, "height": 0.6, "direction": 2},
              {"type": "Inventory", "health": "Canvas/Row"}]},
            {"name": "Effect", "active": false}]})");
        level["objects"].push_back(routeJson);
        level["objects"].push_back(finishJson);
        return level;
    }
};

}  // namespace scurry::game
