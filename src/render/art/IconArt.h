#pragma once
// Small flat icons painted by code for the interface: the coin of the balance, the clock of a
// time limit, the arrows of a move limit, the star of a win, the play sign of a rewarded
// video, the padlock of a locked skin, the pointing hand of the swipe tutorial, the character
// who welcomes a new player and the rating popup's five faces (render/art/FaceArt.h), the language badges
// (render/art/LanguageBadgeArt.h) and the sound switches with their "off" slash (render/art/SoundIconArt.h).
// Anti-aliased, transparent outside the shape.

#include "render/Image.h"

namespace render {

enum class Icon {
    Coin,
    Clock,
    Moves,
    Star,
    Video,
    Lock,
    Hand,
    Character,
    Face1,
    Face2,
    Face3,
    Face4,
    Face5,
    LanguageEn,
    LanguageFa,
    Music,
    Effects,
    Voices,
    Vibration,
    Off
};

// A square picture of `size` pixels (at least 8).
Image PaintIcon(Icon icon, int size);

}  // namespace render
