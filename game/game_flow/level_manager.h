#pragma once

#include "engine/core/component.h"

namespace scurry {
class ComponentRegistry;
}

namespace scurry::game {

/// Loads the level to play into the level scene, before its first frame: the level number stored in
/// the settings ("level"; 0 means none stored), or the one in memory, names the template "Level<n>".
/// A number outside 1..LevelCount that has no template plays level 1, with one warning. Each load
/// sends the analytics service a start request.
class LevelManager : public Component {
public:
    Ref<SceneObject> LevelsPrefab;
    int LevelCount = 0;

    static void registerType(ComponentRegistry& registry);

    void start() override;
};

}  // namespace scurry::game
