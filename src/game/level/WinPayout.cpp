#include "game/level/WinPayout.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/core/GameController.h"
#include "game/core/SaveKeys.h"
#include "platform/StoreTransaction.h"

namespace game {

namespace {

constexpr const char* kLogSource = "WinPayout";

void SaveOwed(long long owed) {
    const long long kept = std::clamp<long long>(owed, 0, std::numeric_limits<int>::max());
    GameController::Services().saveData.Save(SaveKeys::kWinCoinsOwed, static_cast<int>(kept));
}

// True when every write of `writes` was kept together.
bool KeepTogether(engine::Runtime& runtime, const std::function<void()>& writes) {
    auto* transaction = runtime.services().Get<platform::StoreTransaction>();
    if (transaction == nullptr) {
        engine::Log::Warning(kLogSource,
                             "this run cannot keep a win's writes together; they are made one by one");
        writes();
        return true;
    }
    return transaction->WriteTogether(writes);
}

}  // namespace

int WinPayout::Owed() {
    const int owed = GameController::Services().saveData.Load(SaveKeys::kWinCoinsOwed);
    if (owed < 0) {
        engine::Log::Warning(
            kLogSource, "the saved coins owed are negative (" + std::to_string(owed) + "): nothing is owed");
        return 0;
    }
    return owed;
}

void WinPayout::RecordWin(engine::Runtime& runtime, int coins, const std::function<void()>& advance) {
    const int currentBefore = GameController::CurrentLevelId();
    const int actualBefore = GameController::ActualLevelId();
    const bool kept = KeepTogether(runtime, [&] {
        advance();
        SaveOwed(static_cast<long long>(Owed()) + std::max(coins, 0));
    });
    if (!kept) {
        // The kit's settings remember the level numbers beside the store; a later write of them
        // would save this win's advance without the coins it owes.
        GameController::RestoreLevelIds(currentBefore, actualBefore);
        engine::Log::Error(kLogSource, "the win could not be saved; it counts as not won on the next start");
    }
}

void WinPayout::Owe(int coins) {
    SaveOwed(static_cast<long long>(Owed()) + std::max(coins, 0));
}

void WinPayout::Credit(engine::Runtime& runtime, int coins) {
    if (coins <= 0) {
        return;
    }
    const int before = GameController::CoinsCount();
    const bool kept = KeepTogether(runtime, [&] {
        GameController::CollectCoins(coins);
        SaveOwed(static_cast<long long>(Owed()) - coins);
    });
    if (!kept) {
        // As with the level numbers: a later write of the balance would save these coins while
        // they are still owed, and the next start would pay them again.
        GameController::SpendCoins(GameController::CoinsCount() - before);
        engine::Log::Error(kLogSource, "the coins of a win could not be saved; the next start pays them");
    }
}

void WinPayout::PayLeftover(engine::Runtime& runtime) {
    const int owed = Owed();
    if (owed <= 0) {
        return;
    }
    engine::Log::Info(kLogSource,
                      std::to_string(owed) + " coins of a win the last run did not credit are credited now");
    Credit(runtime, owed);
}

}  // namespace game
