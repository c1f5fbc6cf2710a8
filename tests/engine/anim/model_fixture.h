#pragma once

// The game's character models, read from assets/templates with only the types this library knows:
// the drawn shapes' components are left out, the named parts and their poses are kept.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_components.h"
#include "engine/assets/instantiate.h"
#include "engine/core/json_text.h"
#include "engine/assets/scene_file.h"
#include "engine/core/engine.h"

namespace scurry::testing_anim {

inline constexpr float kFrame = 1.0f / 60.0f;

inline ComponentRegistry animRegistry() {
    ComponentRegistry registry;
    registerAnimComponents(registry);
    return registry;
}

/// Drops every component whose type `registry` does not know, throughout the object tree.
inline void keepKnownComponents(Json& object, const ComponentRegistry& registry) {
    if (object.contains("components")) {
        Json kept = Json::array();
        for (const Json& component : object["components"]) {
            if (registry.find(component.at("type").get<std::string>())) {
                kept.push_back(component);
            }
        }
        object["components"] = kept;
    }
    if (object.contains("children")) {
        for (Json& child : object["children"]) {
            keepKnownComponents(child, registry);
        }
    }
}

/// Reads a template's text with the anim types; fails the test with the file's problems.
inline std::optional<SceneDescription> readTemplate(const ComponentRegistry& registry, std::string_view text,
                                                    const std::string& name) {
    std::vector<LoadError> errors;
    SceneFileReader reader{registry, [](std::string_view) { return false; }};
    auto read = reader.parse(text, "templates/" + name + ".json", name, SceneFileKind::Template, errors);
    if (!read) {
        ADD_FAILURE() << describe(errors);
    }
    return read;
}

inline std::optional<SceneDescription> readModel(const ComponentRegistry& registry, const std::string& name) {
    const std::string file = std::string(SCURRY_SOURCE_DIR) + "/assets/templates/" + name + ".json";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string problem;
    auto json = parseJson(text.str(), problem);
    if (!json) {
        ADD_FAILURE() << file << ": " << problem;
        return std::nullopt;
    }
    keepKnownComponents((*json)["object"], registry);
    return readTemplate(registry, json->dump(), name);
}

/// A scene with a character as the levels place one: a root that physics would move, the model below.
class ModelScene : public testing::Test {
protected:
    ModelScene() { engine.log().setEcho(false); }

    /// The named model under a fresh root "Hamster"; nullptr (with a failure) when it cannot be read.
    SceneObject* place(const std::string& model) {
        auto description = readModel(registry, model);
        if (!description) {
            return nullptr;
        }
        SceneObject* made = instantiate(*description, scene, &root.transform());
        if (made) {
            animator = made->getComponent<Animator>();
            motion = made->getComponent<CharacterMotion>();
        }
        return made;
    }

    void run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
            engine.frame(kFrame);
        }
    }

    /// The part of that name below the model (nearest first is not needed: the names are unique).
    static Transform* part(SceneObject& model, std::string_view name) {
        for (Transform* child : model.transform().children()) {
            if (child->object().name() == name) {
                return child;
            }
            if (Transform* below = part(child->object(), name)) {
                return below;
            }
        }
        return nullptr;
    }

    ComponentRegistry registry = animRegistry();
    Engine engine{1, false};
    Scene& scene = engine.createEmptyScene("Test");
    SceneObject& root = scene.createObject("Hamster");
    Animator* animator = nullptr;
    CharacterMotion* motion = nullptr;
};

}  // namespace scurry::testing_anim
