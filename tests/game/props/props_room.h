#pragma once

// A room for the furniture: a floor and the hub in a scene of its own, written with the shipped
// templates into a folder of its own, so that the props are the ones the levels place. The mouse is a
// body tagged "mouse" driven at a steady speed, as the stick drives it; the cat is a real one.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/cat_control.h"
#include "game/game_flow/globals.h"
#include "session/game_session.h"
#include "tests/support/temp_folder.h"

namespace scurry::game {

/// Holds its body at `velocity` every frame, keeping what gravity gives it.
class Driven : public Component {
public:
    Vec3 velocity{0.0f};
    void update() override {
        if (auto* body = getComponent<Rigidbody>()) {
            body->setVelocity(Vec3(velocity.x, body->velocity().y, velocity.z));
        }
    }
};

class PropsRoom {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    PropsRoom() {
        writeAssets();
        session.start("Room");
        frames(1);
    }

    Scene& scene() { return *session.engine().scene(); }
    void frames(int count) { session.runFrames(count, kFrame); }
    void framesFor(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    /// A frame of exactly one physics step: a force added in one is spent by the next.
    void step() { session.runFrames(1, session.engine().time().fixedDeltaTime); }
    /// Runs frames until `done` holds, for at most `seconds`; whether it came to hold.
    template <class Done>
    bool until(Done done, float seconds = 3.0f) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) {
            frames(1);
        }
        return done();
    }
    Log& log() { return session.engine().log(); }

    /// A shipped template placed on the floor, turned `yaw` degrees, and started.
    SceneObject& place(const std::string& name, Vec3 at, float yaw = 0.0f) {
        SceneObject& holder = scene().createObject(name + " Holder");
        holder.transform().setPosition(at);
        holder.transform().setEulerAngles(Vec3(0.0f, yaw, 0.0f));
        SceneObject* made = session.resources().instantiateTemplate(name, scene(), &holder.transform());
        frames(1);
        return made ? *made : holder;
    }

    /// The player's mouse as the levels make it, running along `velocity` (m/s).
    SceneObject& mouse(Vec3 at, Vec3 velocity) {
        SceneObject& made = scene().createObject("Hamster");
        made.setTag("mouse");
        made.transform().setPosition(at);
        if (glm::length(velocity) > 0.0f) {
            made.transform().lookAt(at + velocity);
        }
        auto& body = made.addComponent<Rigidbody>();
        body.setDrag(8.0f);
        body.setConstraints(RigidbodyConstraints{RigidbodyConstraints::FreezeRotation});
        auto& capsule = made.addComponent<CapsuleCollider>();
        capsule.setCenter(Vec3(0.0f, 0.15f, 0.0f));
        capsule.setRadius(0.15f);
        capsule.setHeight(0.6f);
        capsule.setDirection(2);
        made.addComponent<Driven>().velocity = velocity;
        return made;
    }

    /// A cat as the levels make it, standing at `at` on the floor and facing `yaw`, walking once play is on.
    CatControl& cat(Vec3 at, float yaw) {
        SceneObject* made = session.resources().instantiateTemplate("Test Cat", scene());
        made->transform().setPosition(at + Vec3(0.0f, 0.75f, 0.0f));
        made->transform().setEulerAngles(Vec3(0.0f, yaw, 0.0f));
        return *made->getComponent<CatControl>();
    }
    void play() {
        session.globals().startActive = true;
        session.globals().isGameActive = true;
    }

    /// The first object of this name at or below `root`, or nullptr.
    static SceneObject* part(SceneObject& root, std::string_view name) {
        if (root.name() == name) {
            return &root;
        }
        for (Transform* child : root.transform().children()) {
            if (SceneObject* found = part(child->object(), name)) {
                return found;
            }
        }
        return nullptr;
    }

    test_support::TempFolder data;
    test_support::TempFolder assets;
    GameSession session{SessionOptions{assets.path(), data.path(), 1, false, {}}};

private:
    using Json = nlohmann::json;

    void writeAssets() {
        std::filesystem::copy(SCURRY_SOURCE_DIR "/assets/templates", assets.path() / "templates");
        // The props name the sounds they make.
        std::filesystem::copy(SCURRY_SOURCE_DIR "/assets/sounds", assets.path() / "sounds");
        Json game;
        std::ifstream(SCURRY_SOURCE_DIR "/assets/scenes/Game.json") >> game;
        Json room = Json::parse(R"({"objects": [
            {"name": "Game Manager", "components": [{"type": "GameManager"}]},
            {"name": "Floor", "tag": "zemin", "position": [0, -0.1, 0],
             "components": [{"type": "BoxCollider", "size": [40, 0.2, 40]}]}]})");
        room["layers"] = game["layers"];
        assets.write("scenes/Room.json", room.dump(2));
        // The levels' cat, without its sight: it walks straight on at 1.6 m/s.
        assets.write("templates/Test Cat.json", Json::parse(R"({"object": {
            "name": "Cat", "tag": "cat",
            "components": [
              {"type": "Rigidbody", "mass": 4, "constraints": ["FreezeRotation"]},
              {"type": "CapsuleCollider", "center": [0, -0.52, 0], "radius": 0.22, "height": 1.0, "direction": 2},
              {"type": "AudioSource"},
              {"type": "CatControl", "walkSpeed": 1.6, "followSpeed": 2.6, "rotSpeed": 1.5}],
            "children": [{"name": "Model", "position": [0, -0.75, 0],
                          "components": [{"type": "TemplateInstance", "template": "Cat Model"}]}]}})")
                                                    .dump());
    }
};

}  // namespace scurry::game
