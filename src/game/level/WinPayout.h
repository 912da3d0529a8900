#pragma once
// The coins a win owes the player until they are credited. A win moves the level numbers on at
// once, but its coins are credited later: when the rain lands, at the win-screen tap or when the
// multiplied payout lands, whichever comes first. A run that ends in between (killed, the battery
// gone) must neither keep the level and lose its coins nor pay them twice. So:
//
// - the win's advance (level numbers, spins, stars) and the coins it owes are one change of the
//   stores (platform::StoreTransaction): either both are kept or neither is;
// - every credit raises the balance and lowers what is owed in one change;
// - the next start of "Game" credits whatever a run left owed (PayLeftover).
//
// What is owed is the save-data int "WinCoinsOwed" (SaveKeys::kWinCoinsOwed). It adds up: a new
// win owes its coins beside any an earlier win still owes (its multiplied coins may still fall).
// A run without a StoreTransaction service writes the same values one by one, with a warning.

#include <functional>

namespace engine {
class Runtime;
}

namespace game {

class WinPayout {
public:
    // Coins owed now; a negative saved value (a damaged store) is logged and counts as none.
    static int Owed();
    // Runs `advance` (the win's bookkeeping) and adds `coins` to what is owed, kept together.
    // When the stores refuse the change, the level numbers in memory are put back as the stores
    // hold them: the level counts as not won on the next start, and no coins are owed for it.
    static void RecordWin(engine::Runtime& runtime, int coins, const std::function<void()>& advance);
    // The multiplied payout: the win on screen owes `coins` more.
    static void Owe(int coins);
    // Credits `coins` of what is owed. When the stores refuse the change, the balance in memory is
    // put back and the coins stay owed, for the next start to pay.
    static void Credit(engine::Runtime& runtime, int coins);
    // Credits all that is owed (the start of "Game": coins a run left owed when it ended).
    static void PayLeftover(engine::Runtime& runtime);
};

}  // namespace game
