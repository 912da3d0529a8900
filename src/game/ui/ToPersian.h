#pragma once
// Turns Persian text into the string a left-to-right renderer draws: each line shaped and put in
// visual order by the platform's shaper, Eastern digits (U+0660..U+0669) when `hindoNumbers`.
// Line feeds and carriage returns stay where they are; the lines keep their order.
//
// Letters are shaped as written. The shaper knows the Persian letters (keheh, Persian yeh, pe,
// tcheh, jeh, gaf), so they are not swapped for Arabic look-alikes first: that swap would show a
// dotted Arabic yeh at word ends and an Arabic kaf.

#include <string>

namespace platform {
class TextShaper;
}

namespace game {

std::u32string ToPersian(const std::u32string& str, bool hindoNumbers, const platform::TextShaper& shaper);

}  // namespace game
