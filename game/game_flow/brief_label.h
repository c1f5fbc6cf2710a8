#pragma once

#include <string>

#include "engine/core/component.h"

namespace scurry {
class ComponentRegistry;
class Text;
}  // namespace scurry

namespace scurry::game {

class LevelBrief;

/// Writes the loaded level's `LevelBrief::startText` into a label of the level scene (the start panel's
/// text), or `text` when the level has no brief. Written in the late update whenever it differs.
class BriefLabel : public Component {
public:
    Ref<Text> label;
    std::string text;

    static void registerType(ComponentRegistry& registry);

    void start() override;
    void lateUpdate() override;

private:
    Ref<LevelBrief> brief_;
};

/// The brief of the level the scene plays: on the level the loader made, else the first in the scene.
LevelBrief* briefOf(Scene& scene);

}  // namespace scurry::game
