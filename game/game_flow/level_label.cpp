/*
 * Fills a label with the number or name of the level being played, or with a closing message after
 * the last level. start() looks up the loader once. Each lateUpdate() compares the inputs of the
 * last write with the present ones and calls wanted() only when they differ, so an input added to
 * wanted() must join `Written` too, or the label would go stale.
 */
#include "game/game_flow/level_label.h"

#include <string_view>

#include "engine/assets/component_registry.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/game_flow/globals.h"
#include "game/game_flow/level_choice.h"
#include "game/game_flow/level_manager.h"

namespace scurry::game {

namespace {

constexpr std::string_view kPlaceholder = "{level}";
}  // namespace

void LevelLabel::registerType(ComponentRegistry& registry) {
    registry.add<LevelLabel>("LevelLabel", "Game flow")
        .field("label", &LevelLabel::label, "the `Text` to write; it may be on a hidden panel")
        .field("text", &LevelLabel::text,
               "what the label says; \"{level}\" stands for the level being played")
        .field("lastText", &LevelLabel::lastText,
               "said instead once a win on the last level has sent the game back to level 1; empty: "
               "`text`");
}

void LevelLabel::start() {
    // The loader made the level in its own start; a scene without one shows the number in memory.
    loader_ = scene().findObjectOfType<LevelManager>();
}

void LevelLabel::lateUpdate() {
    Text* out = require(label, "label");
    if (!out) {
        return;
    }
    const Globals* globals = globalsOf(*this);
    if (!globals) {
        return;
    }
    const LevelManager* loader = loader_.get();
    // With LevelCount 10, index 10 gives `past` false and 11 gives true. The level pointer is only
    // compared here, never followed.
    const Written now{globals->currentLevelIndex > globals->LevelCount,
                      loader ? loader->LevelsPrefab.get() : nullptr, globals->currentLevelIndex};
    if (written_ == now) {
        return;
    }
    // Recorded before the text is compared, so a change that yields the same string is not built
    // again next frame.
    written_ = now;
    if (std::string says = wanted(*globals); says != out->text()) {
        out->setText(std::move(says));
    }
}

std::string LevelLabel::wanted(const Globals& globals) const {
    // The win on the last level leaves the number in memory one past LevelCount.
    if (!lastText.empty() && globals.currentLevelIndex > globals.LevelCount) {
        return lastText;
    }
    const LevelManager* loader = loader_.get();
    const SceneObject* level = loader ? loader->LevelsPrefab.get() : nullptr;
    std::string number = std::to_string(globals.currentLevelIndex);
    if (level && !level->templateName().empty()) {
        // "Level2" gives "2"; a yard's name gives an empty string.
        number = std::string(levelDigits(level->templateName()));
        if (number.empty() && text.find(kPlaceholder) != std::string::npos) {
            // A yard has no number: its name says where the player is.
            return level->templateName();
        }
    }
    std::string says = text;
    // The search resumes behind the inserted number: "Level {level}" with 12 is replaced at 6,
    // searched on from 8, and ends as "Level 12".
    for (std::size_t at = says.find(kPlaceholder); at != std::string::npos;
         at = says.find(kPlaceholder, at + number.size())) {
        says.replace(at, kPlaceholder.size(), number);
    }
    return says;
}

}  // namespace scurry::game
