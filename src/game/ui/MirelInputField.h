#pragma once
// The game's text entry (the gift-code and phone-number fields of the MirelComponents family;
// namespace `game` here). Unlike the game's labels it follows no bilingual rule: what the player
// typed is what text() returns and what its text component shows, in either language, with no
// bar split, no right-to-left conversion and no Eastern digits. The codes and numbers read from
// it are sent on as typed, so converting them would corrupt them.
//
// Give it a plain engine::Text as its text component: a MirelText there would convert the
// typed text for display.

#include "engine/ui/InputField.h"

namespace game {

class MirelInputField : public engine::InputField {};

}  // namespace game
