#pragma once
// The interface files as the program was built with them (assets/ui/game.json and texts.json),
// compiled in so that a missing or damaged file still leaves the game its popups and texts.

namespace scene {

const char* BuiltInUiDescriptions();
const char* BuiltInUiTexts();

}  // namespace scene
