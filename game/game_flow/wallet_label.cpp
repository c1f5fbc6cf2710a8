/*
 * Writes the wallet label from the stored coin total and the current level's score. Each late
 * update reads both numbers and rebuilds the string through wanted() only when one differs from
 * the pair last written.
 */
#include "game/game_flow/wallet_label.h"

#include <string_view>

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/text.h"
#include "game/game_flow/globals.h"
#include "game/game_flow/wallet.h"

namespace scurry::game {

namespace {

// Continues behind each inserted value, so the inserted text is not searched again and the loop
// always moves on.
void replaceAll(std::string& in, std::string_view placeholder, const std::string& with) {
    for (std::size_t at = in.find(placeholder); at != std::string::npos;
         at = in.find(placeholder, at + with.size())) {
        in.replace(at, placeholder.size(), with);
    }
}

}  // namespace

void WalletLabel::registerType(ComponentRegistry& registry) {
    registry.add<WalletLabel>("WalletLabel", "Game flow")
        .field("label", &WalletLabel::label, "the `Text` to write; it may be on a hidden panel")
        .field("text", &WalletLabel::text,
               "what the label says: \"{total}\" stands for the coins banked over every won level, "
               "\"{coins}\" for the coins collected in this level");
}

void WalletLabel::lateUpdate() {
    Text* out = require(label, "label");
    const SettingsStore* settings =
        out ? require(engine().services().find<SettingsStore>(), "the settings store") : nullptr;
    // Each lookup depends on the one before it, so a null `globals` also covers a missing label or
    // store.
    const Globals* globals = settings ? globalsOf(*this) : nullptr;
    if (!globals) {
        return;
    }
    const int total = walletTotal(*settings);
    // Both remembered values start at -1, so a first frame with 0 banked and 0 collected still
    // writes the label.
    if (total == writtenTotal_ && globals->scorePoint == writtenCoins_) {
        return;
    }
    writtenTotal_ = total;
    writtenCoins_ = globals->scorePoint;
    out->setText(wanted(total, globals->scorePoint));
}

// With the text "{total} (+{coins})", 120 and 5 give "120 (+5)".
std::string WalletLabel::wanted(int total, int coins) const {
    std::string says = text;
    replaceAll(says, "{total}", std::to_string(total));
    replaceAll(says, "{coins}", std::to_string(coins));
    return says;
}

}  // namespace scurry::game
