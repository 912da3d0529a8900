#pragma once
// The Arabic-script digit zero, drawn legibly. Persian text shows its digits as U+0660..U+0669
// (and typed text may hold U+06F0), and the bundled font draws both zeros as a square speck of a
// few pixels: "0 moves" reads as an empty counter and "100 coins" as "1..". The glyph atlas
// draws these two code points as a round dot about half as tall as a digit instead, within the
// font's own advance, so the text's layout and its code points stay as they are. The zero stays
// solid: an open ring would pass for the digit five (U+0665), which is a loop.
//
//     const engine::GlyphBitmap dot = IsDigitZero(c) ? RasterizeDigitZero(font, c, 26) : font.Rasterize(c,
//     26);

#include "engine/text/GlyphBitmap.h"

namespace engine {
class Font;
}

namespace render {

bool IsDigitZero(char32_t codePoint);

// The dot, about half as tall as the font's digit one and centred where the font puts its own.
engine::GlyphBitmap RasterizeDigitZero(const engine::Font& font, char32_t codePoint, int pixelSize);

}  // namespace render
