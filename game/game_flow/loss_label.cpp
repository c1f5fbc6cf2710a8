/*
 * Picks the fail card's wording from the loss cause in the session's globals. Each late update
 * maps the cause to one of three texts and writes the label only when that text is set and differs
 * from the one shown.
 */
#include "game/game_flow/loss_label.h"

#include "engine/assets/component_registry.h"
#include "engine/ui/text.h"
#include "game/game_flow/globals.h"

namespace scurry::game {

void LossLabel::registerType(ComponentRegistry& registry) {
    registry.add<LossLabel>("LossLabel", "Game flow")
        .field("label", &LossLabel::label, "the `Text` to write; it may be on a hidden panel")
        .field("caughtText", &LossLabel::caughtText, "said when the cat caught the mouse")
        .field("thrownText", &LossLabel::thrownText, "said when a platform threw the player")
        .field("hamsterText", &LossLabel::hamsterText, "said when the cat caught the pet hamster");
}

void LossLabel::lateUpdate() {
    const Globals* globals = globalsOf(*this);
    if (!globals || globals->lossCause == LossCause::None) {
        return;
    }
    const std::string* says = nullptr;
    switch (globals->lossCause) {
        case LossCause::Caught:
            says = &caughtText;
            break;
        case LossCause::Thrown:
            says = &thrownText;
            break;
        case LossCause::HamsterCaught:
            says = &hamsterText;
            break;
        // The early return has already handled None, so this case only completes the switch.
        case LossCause::None:
            break;
    }
    // The label is asked for only when there is something to say, so a cause with an empty text
    // does not need one.
    Text* out = says && !says->empty() ? require(label, "label") : nullptr;
    if (out && out->text() != *says) {
        out->setText(*says);
    }
}

}  // namespace scurry::game
