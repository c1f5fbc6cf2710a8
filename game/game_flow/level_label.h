#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"

namespace scurry {
class ComponentRegistry;
class Text;
}  // namespace scurry

namespace scurry::game {

class LevelManager;
struct Globals;

/// Keeps a canvas label telling the player where they are in the game: `text` with "{level}" in
/// place of the level being played, or `lastText` (when set) once a win has gone past the last level,
/// so that the next load starts over at level 1. The level being played is the number of the template
/// the level loader loaded ("Level2" gives 2), and with no level loaded it is the level number in
/// memory; a label naming the level of a template without a number (a yard) shows the template's
/// name alone.
///
/// The label is written in the late update whenever it differs, so it may sit on a hidden panel: put
/// the component on an object that stays active, and the label is right the frame its panel shows.
class LevelLabel : public Component {
public:
    Ref<Text> label;
    std::string text = "Level {level}";
    std::string lastText;

    static void registerType(ComponentRegistry& registry);

    void start() override;
    void lateUpdate() override;

    /// What the label says now, with the session's `globals`.
    std::string wanted(const Globals& globals) const;

private:
    Ref<LevelManager> loader_;
    /// What the label was last written from, so that a frame in which nothing changed builds no text.
    struct Written {
        bool past = false;
        const SceneObject* level = nullptr;
        int index = 0;
        bool operator==(const Written&) const = default;
    };
    std::optional<Written> written_;
};

}  // namespace scurry::game
