/*
 * Puts a level's opening words into a label. The start looks the brief up once and keeps it in a
 * Ref; each late update picks its text or the component's own and writes only on a difference.
 */
#include "game/game_flow/brief_label.h"

#include "engine/assets/component_registry.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/game_flow/level_brief.h"
#include "game/game_flow/level_manager.h"

namespace scurry::game {

void BriefLabel::registerType(ComponentRegistry& registry) {
    registry.add<BriefLabel>("BriefLabel", "Game flow")
        .field("label", &BriefLabel::label, "the `Text` to write; it may be on a hidden panel")
        .field("text", &BriefLabel::text, "said when the level has no `LevelBrief` or an empty one");
}

LevelBrief* briefOf(Scene& scene) {
    const LevelManager* loader = scene.findObjectOfType<LevelManager>();
    // No loader, an empty LevelsPrefab or a level without a brief all fall through to the
    // scene-wide search.
    if (SceneObject* level = loader ? loader->LevelsPrefab.get() : nullptr) {
        if (auto* brief = level->getComponent<LevelBrief>()) {
            return brief;
        }
    }
    return scene.findObjectOfType<LevelBrief>();
}

void BriefLabel::start() {
    // The loader made the level in its own start, before this one.
    brief_ = briefOf(scene());
}

void BriefLabel::lateUpdate() {
    Text* out = require(label, "label");
    if (!out) {
        return;
    }
    // A brief destroyed since the start reads as null, which brings back `text`.
    const LevelBrief* brief = brief_.get();
    const std::string& says = brief && !brief->startText.empty() ? brief->startText : text;
    if (out->text() != says) {
        out->setText(says);
    }
}

}  // namespace scurry::game
