#pragma once
// Sizes read from a font at one pixel size, in pixels (FreeType's 26.6 values divided by 64).

#include <cstdint>

namespace engine {

struct GlyphMetrics {
    float advance = 0.0f;   // pen movement to the next glyph
    float bearingX = 0.0f;  // left edge of the ink from the pen
    float bearingY = 0.0f;  // top edge of the ink above the baseline
    float width = 0.0f;     // ink box
    float height = 0.0f;
    std::uint32_t glyphIndex = 0;
    // The font has no glyph for the character and draws its "missing" box instead; the renderer
    // may substitute (ae-with-hamza, for instance, as heh plus a hamza above).
    bool missing = false;
};

struct LineMetrics {
    float ascender = 0.0f;    // baseline to the top of the tallest glyph
    float descender = 0.0f;   // baseline to the bottom, negative
    float lineHeight = 0.0f;  // baseline to baseline at line spacing 1
};

}  // namespace engine
