#pragma once
// The bilingual label used for numbers: the same display-text rule as MirelText (a plain number
// shows Eastern digits in Persian and stays as written in English).

#include "game/ui/MirelText.h"

namespace game {

class MirelNumText : public MirelText {};

}  // namespace game
