#pragma once
// Arabic-script shaping for a renderer that draws strings left to right, glyph by glyph.
//
// One call handles one line (no line feeds) with a right-to-left base direction: every
// Arabic-script letter becomes the presentation form of its joining position, lam-alef pairs
// become their ligatures, mirrored brackets turn, and the line comes back in visual order (left
// to right as drawn). Letters are shaped as written, Persian ones included. Non-spacing marks stay
// just before their letter in the visual string, since the fonts place zero-width marks over the
// glyph drawn after them at the same pen. With `easternDigits`, 0-9 become U+0660..U+0669 once
// the line is in visual order, so a Latin word with digits inside a Persian line keeps its run.
// Text is UTF-32 (one element per code point) in and out.

#include <string>

namespace platform {

class TextShaper {
public:
    virtual ~TextShaper() = default;
    virtual std::u32string ShapeRightToLeftLine(const std::u32string& line, bool easternDigits) const = 0;
};

}  // namespace platform
