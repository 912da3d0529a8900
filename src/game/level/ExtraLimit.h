#pragma once
// The shop panel for extra moves or extra time during a limited level, opened from the HUD's
// extra-limit button. Each activation lays itself out for the current level (price, icon,
// amount; the amount follows a tenth of a second later); the buy button spends the coins and
// adds to the running count, or opens the not-enough-coins popup.
//
// The amounts of every limit grant (bought here or earned by a video in LoseEvent) come from
// ExtraMovesAmount / ExtraTimeAmount: the game controller's multiplier times the level's own
// limit, in single precision, fraction dropped (20 moves give 8, 45 seconds give 27).
//
// Scene references: `ExtraMove` and `ExtraTime` (the two offers, each with a bilingual label for
// the amount), `MoveIcon`, `TimeIcon`, `PopUpNoCoin` (the noCoin popup), `CoinCount` (the price
// label, or an object carrying it).

#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class ExtraLimit : public engine::Component {
public:
    static constexpr float kAmountDelay = 0.1f;

    // Scene references.
    engine::GameObject* ExtraMove = nullptr;
    engine::GameObject* ExtraTime = nullptr;
    engine::GameObject* MoveIcon = nullptr;
    engine::GameObject* TimeIcon = nullptr;
    engine::GameObject* PopUpNoCoin = nullptr;
    engine::GameObject* CoinCount = nullptr;

    // `multiplier` × `limit` in single precision, the fraction dropped.
    static int ExtraAmount(float multiplier, int limit);
    // The grants for the current level; 0 without a level or a game controller (logged).
    static int ExtraMovesAmount();
    static int ExtraTimeAmount();

    // An amount as the offers write it: "+8".
    static std::string AmountText(int amount);

    // Buy button.
    void onClick();

protected:
    void OnEnable() override;

private:
    // Shows the offer of the current level's limit; with `withAmount`, writes the amount too.
    void ShowOffer(bool withAmount);
    engine::Routine ShowAmountLater();
};

}  // namespace game
