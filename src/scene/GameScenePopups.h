#pragma once
// The behaviour of the lose popup and of the two dialogs (language, exit) that the "Game" scene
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
class GameController;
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
// Gives the language and exit popups their components and hands them to the game controller.
void WireDialogs(const UiBuilder& builder, game::GameController& controller);

}  // namespace scene
