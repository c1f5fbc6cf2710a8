#pragma once

#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace scurry {

/// Every component may be switched off in a file with "enabled": false.
inline constexpr const char* kEnabledKey = "enabled";

/// One value a file gives a component's field, decoded when the file was read.
struct FieldSetting {
    const FieldBinding* binding = nullptr;
    DecodedValue value;
};

/// What a file says about one component: its type and the values of the fields it sets.
struct ComponentDescription {
    const ComponentType* type = nullptr;
    /// "enabled": false switches it off from the start.
    bool enabled = true;
    /// In the order of the fields' names, which is the order they are applied in.
    std::vector<FieldSetting> fields;
};

/// What a file says about one object. Plain data: reading and checking a file never touches a scene.
struct ObjectDescription {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0.0f};
    /// Euler angles in degrees.
    Vec3 rotation{0.0f};
    Vec3 scale{1.0f};
    std::vector<ComponentDescription> components;
    /// Index of the parent in SceneDescription::objects, -1 for a root.
    int parent = -1;
    std::vector<int> children;
    /// "Root/Child/Name", as references and error messages spell it.
    std::string path;
};

enum class SceneFileKind { Scene, Template };

/// A whole scene or template file, checked. Objects are in file order, each parent before its children.
struct SceneDescription {
    /// The scene's or template's name: the file name without ".json".
    std::string name;
    std::string file;
    SceneFileKind kind = SceneFileKind::Scene;
    std::vector<ObjectDescription> objects;
    std::vector<int> roots;
    /// A scene's own layer table; for a template, the table its layer names were read with.
    LayerTable layers;
};

}  // namespace scurry
