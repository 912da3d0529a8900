#pragma once
// The behaviour of the lose popup, of the two dialogs (language, exit), the HUD's no-connection
// panel and the HUD's popups (extra-limit shop, no coins, gift code, coins added) that the "Game" scene
// builds from their descriptions: the handlers their buttons name and the fields that point at
// them. The scene and the HUD tests' small scene share them, so both build these popups alike.
//
//     UiHandlers handlers;
//     AddLosePopupHandlers(handlers, lose);
//     AddDialogHandlers(handlers);
//     UiBuilder builder(scene, library, handlers, persian);
//     builder.BuildPanel("LoseObject", canvas);
//     WireLosePopup(builder, lose);

namespace game {
class ExtraLimit;
class GameController;
class GameUIController;
class LoseEvent;
}  // namespace game
namespace scene {
class UiHandlers;
}

namespace scene {

class UiBuilder;

void AddLosePopupHandlers(UiHandlers& handlers, game::LoseEvent& lose);
// The dialogs' own components, which WireDialogs puts on them, answer their buttons.
void AddDialogHandlers(UiHandlers& handlers);

// Points the lose event at its popup and its two offers.
void WireLosePopup(const UiBuilder& builder, game::LoseEvent& lose);
// Gives the language and exit popups their components and hands them to the game controller,
// and the no-connection panel (on the dialogs' canvas, over the store) to the HUD when there is one.
void WireDialogs(const UiBuilder& builder, game::GameController& controller, game::GameUIController* hud);

void AddHudPopupHandlers(UiHandlers& handlers, game::GameUIController& hud);
// Gives the extra-limit popup its shop and the shop its fields and no-coins popup; nullptr when
// the popup was not built.
game::ExtraLimit* WireExtraLimitShop(const UiBuilder& builder);
// Gives the gift and coins-added popups their components and hands them to the HUD.
void WireHudPopups(const UiBuilder& builder, game::GameUIController& hud);

}  // namespace scene
