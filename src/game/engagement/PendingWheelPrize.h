#pragma once
// The prize a spin drew, kept in the save-data store from the moment the spin is used up until the
// prize is granted or given up. The wheel turns for 8 seconds and shows its text for 4 more
// before it pays: a quit or a language reload in that window would otherwise lose the prize.
// Nothing but the segment is kept (never the phone number a player types for it).
//
// At every start of "Game" (a reload included) the component below settles what is still owed:
// coins and the removal of ads are granted at once; a cash or phone prize opens the wheel again,
// which shows its phone form for it.

#include <optional>

#include "engine/Component.h"
#include "game/engagement/items.h"

namespace engine {
class GameObject;
}

namespace game {

std::optional<items> PendingPrize();
void KeepPendingPrize(const items& prize);
void ClearPendingPrize();

// A cash or phone prize waits for the player's phone number; every other prize is settled alone.
bool NeedsPhoneForm(const items& prize);

// Grants a prize that needs no form: coins (with the HUD's coins-added popup), the removal of
// interstitials, or nothing; and forgets it as pending. A prize that needs the form is left alone.
void GrantSettledPrize(const items& prize);

class PendingWheelPrize : public engine::Component {
public:
    // Scene reference: the wheel's panel, opened for a prize that needs the phone form.
    engine::GameObject* SpinnerPanel = nullptr;

protected:
    void Start() override;
};

}  // namespace game
