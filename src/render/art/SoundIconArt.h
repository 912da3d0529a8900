#pragma once
// The settings drawer's sound switches, drawn white to lie on a coloured button like the
// others: a pair of beamed notes (music), a loudspeaker with its waves (effects), a speech
// bubble (voices), a phone between buzz marks (vibration), and the slash laid over a switch
// that is off (red on a white rim, to read on any button).

#include <vector>

#include "render/art/IconShapes.h"

namespace render {

enum class SoundIcon { Music, Effects, Voices, Vibration, Off };

std::vector<icon::Layer> SoundIconLayers(SoundIcon icon);

}  // namespace render
