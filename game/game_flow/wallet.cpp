#include "game/game_flow/wallet.h"

#include "engine/storage/settings_store.h"
#include "game/game_flow/globals.h"

namespace scurry::game {

int walletTotal(const SettingsStore& settings) {
    return settings.getInt(kWalletKey);
}

bool storeWin(SettingsStore& settings, Globals& globals, int nextLevel) {
    // A second win in the same scene (the test key after the finish) banks nothing twice.
    const int banked = globals.levelWon ? 0 : globals.scorePoint;
    globals.levelWon = true;
    return settings.setInts({{"level", nextLevel}, {kWalletKey, walletTotal(settings) + banked}});
}

void bankLateCoin(SettingsStore& settings, const Globals& globals) {
    if (globals.levelWon) {
        settings.setInt(kWalletKey, walletTotal(settings) + 1);
    }
}

}  // namespace scurry::game
