#pragma once
// The entry of the whole game: one component in the "Game" scene. So far it holds the player's
// persisted values: the coin balance, the two level numbers and the selected skins (kit settings,
// read from memory, written through), and the language, first-launch flag, spin counters and
// the ad-removal flag (read from and written to the stores at each access, no cache).
//
// The stores are class-wide: the scene builder hands them over with UseServices before the
// scene's components run, and ResetStatics (run at every scene teardown) forgets them. Using a
// member before UseServices is a programmer error.

#include "engine/Component.h"
#include "game/core/GameServices.h"
#include "platform/LanguageType.h"

#include <optional>

namespace game {

class GameController : public engine::Component {
public:
    // Scene settings.
    bool IosBuild = false;  // an iOS build: always English, never asks for a language
    platform::LanguageType SelectedLanguage = platform::LanguageType::Persian;  // until one is picked

    static void UseServices(const GameServices& services);
    static void ResetStatics();

    static int CoinsCount();
    static void CollectCoins(int amount);
    // No check here: callers check the balance first.
    static void SpendCoins(int amount);
    static int CurrentLevelId();
    static int ActualLevelId();
    static int CarsSkinId();
    static int EnvironmentSkinId();

    platform::LanguageType Language() const;
    void SetLanguage(platform::LanguageType language);
    static bool FirstLunch();
    static void SetFirstLunch(bool value);
    static int SpinnerCount();
    static void SetSpinnerCount(int value);
    static int CounterToUnlockSpinner();
    static void SetCounterToUnlockSpinner(int value);
    static bool IsAdRemoved();

private:
    static void SetCoinsCount(int value);
    static void SetCurrentLevelId(int value);
    static void SetActualLevelId(int value);
    static void SetCarsSkinId(int value);
    static void SetEnvironmentSkinId(int value);

    static const GameServices& Services();

    static std::optional<GameServices> services_;
};

}  // namespace game
