#pragma once

#include <string>

#include "engine/core/component.h"

namespace scurry {
class ComponentRegistry;
}

namespace scurry::game {

/// What a level tells the player before play, on its template's root: the start panel's text (what the
/// level adds, or how a yard is played) and whether the "drag to steer" hint shows until the first drag.
/// No behaviour of its own: the level scene's `BriefLabel` and `DragHint` read it.
class LevelBrief : public Component {
public:
    std::string startText;
    bool dragHint = false;

    static void registerType(ComponentRegistry& registry);
};

}  // namespace scurry::game
