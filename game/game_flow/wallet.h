#pragma once

#include <string_view>

namespace scurry {
class SettingsStore;
}

namespace scurry::game {

struct Globals;

/// The coins a player keeps: those collected in each won level, added up over every run of the game in
/// the settings store under "coins". A lost level keeps nothing: its coins go with it, and the retry
/// starts the level's counter at 0 again.
inline constexpr std::string_view kWalletKey = "coins";

/// The coins banked so far.
int walletTotal(const SettingsStore& settings);

/// A level is won: stores the next level to play and banks the level's coins so far in one write, so a
/// kill during the save keeps both or neither. From then on each coin that still reaches the counter in
/// this level is banked as it arrives (`bankLateCoin`). False when the write failed.
bool storeWin(SettingsStore& settings, Globals& globals, int nextLevel);

/// A coin reached the counter after its level was won: banked at once. Does nothing before a win.
void bankLateCoin(SettingsStore& settings, const Globals& globals);

}  // namespace scurry::game
