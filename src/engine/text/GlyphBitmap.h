#pragma once
// One glyph rasterised to 8-bit coverage, for the renderer's glyph atlas.

#include <cstdint>
#include <vector>

namespace engine {

struct GlyphBitmap {
    int width = 0;
    int rows = 0;
    int left = 0;                        // ink offset from the pen, pixels right
    int top = 0;                         // ink top above the baseline, pixels up
    std::vector<std::uint8_t> coverage;  // rows * width bytes, top row first
};

}  // namespace engine
