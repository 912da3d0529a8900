#include "render/ui/DigitZero.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Font.h"

namespace render {

namespace {

constexpr char32_t kArabicIndicZero = 0x0660;
constexpr char32_t kPersianZero = 0x06F0;
constexpr char32_t kArabicIndicOne = 0x0661;

// Proportions of the dot: its height against the digit one's ink and its width against its
// height, with a floor in pixels for small text.
constexpr float kHeightOfDigit = 0.48f;
constexpr float kWidthOfHeight = 0.85f;
constexpr float kMinHeight = 5.0f;
constexpr int kSamples = 4;  // per pixel and axis, for smooth edges

bool InsideEllipse(float x, float y, float radiusX, float radiusY) {
    const float nx = x / radiusX;
    const float ny = y / radiusY;
    return nx * nx + ny * ny <= 1.0f;
}

}  // namespace

bool IsDigitZero(char32_t codePoint) {
    return codePoint == kArabicIndicZero || codePoint == kPersianZero;
}

engine::GlyphBitmap RasterizeDigitZero(const engine::Font& font, char32_t codePoint, int pixelSize) {
    const engine::GlyphMetrics& one = font.Glyph(kArabicIndicOne, pixelSize);
    const engine::GlyphMetrics& dot = font.Glyph(codePoint, pixelSize);
    const float size = static_cast<float>(std::max(pixelSize, 1));
    const float digitHeight = !one.missing && one.height > 0.0f ? one.height : 0.7f * size;
    // Whole pixels: the dot's box lies on the pixel grid, so its edges stay crisp at small sizes.
    const int height = static_cast<int>(std::lround(std::max(kMinHeight, kHeightOfDigit * digitHeight)));
    // Never wider than the advance leaves room for: neighbouring digits keep a gap.
    const int roomy = std::max(static_cast<int>(dot.advance) - 2, 3);
    const int width = std::min(
        std::max(static_cast<int>(std::lround(kWidthOfHeight * static_cast<float>(height))), 4), roomy);
    const bool hasDot = !dot.missing && dot.width > 0.0f && dot.height > 0.0f;
    const float centreX = hasDot ? dot.bearingX + 0.5f * dot.width : 0.5f * dot.advance;
    const float centreY = hasDot ? dot.bearingY - 0.5f * dot.height : 0.5f * digitHeight;

    engine::GlyphBitmap bitmap;
    bitmap.width = width;
    bitmap.rows = height;
    bitmap.left = static_cast<int>(std::lround(centreX - 0.5f * static_cast<float>(width)));
    bitmap.top = static_cast<int>(std::lround(centreY - 0.5f * static_cast<float>(height))) + height;
    bitmap.coverage.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);

    // Sample positions relative to the box's centre.
    const float radiusX = 0.5f * static_cast<float>(width);
    const float radiusY = 0.5f * static_cast<float>(height);
    for (int row = 0; row < bitmap.rows; ++row) {
        for (int column = 0; column < bitmap.width; ++column) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Rows run from the top down; y is up.
                    const float x =
                        static_cast<float>(column) + (static_cast<float>(sx) + 0.5f) / kSamples - radiusX;
                    const float y =
                        radiusY - static_cast<float>(row) - (static_cast<float>(sy) + 0.5f) / kSamples;
                    covered += InsideEllipse(x, y, radiusX, radiusY) ? 1 : 0;
                }
            }
            bitmap.coverage[static_cast<size_t>(row) * static_cast<size_t>(bitmap.width) +
                            static_cast<size_t>(column)] =
                static_cast<std::uint8_t>(covered * 255 / (kSamples * kSamples));
        }
    }
    return bitmap;
}

}  // namespace render
