#pragma once
// Lays a text out in a label's rectangle: the lines with their start indices, and the pen
// position of every character. The renderer draws exactly this layout, and the display-text rule
// reads the same line starts, so a line broken here is the line the player sees.
//
// Wrapping breaks after a space (U+0020 or tab), so the spaces stay at the end of the line they
// follow; a word longer than the line breaks between characters. "\n" ends a line and the next one
// starts just after it. Zero-width non-spacing marks advance nothing and are drawn at the pen.
// Text is UTF-8 at the API; indices are code points.

#include <string>
#include <string_view>

#include "engine/text/TextGenerationSettings.h"
#include "engine/text/TextLayout.h"

namespace engine {

// The Arabic harakat, U+064B..U+065F and the superscript alef U+0670.
bool IsZeroWidthMark(char32_t codePoint);

TextLayout GenerateText(std::u32string text, const TextGenerationSettings& settings);
TextLayout GenerateText(std::string_view utf8, const TextGenerationSettings& settings);

}  // namespace engine
