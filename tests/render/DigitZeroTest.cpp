/*
 * Paints the Arabic-Indic and Persian zeros and measures the pixels that come out. InkOf turns a
 * glyph bitmap, whose rows run downwards, into a box counted up from the baseline and right from
 * the pen. The test holds that box against the height of the digit one and the advance of the zero
 * that the font reports, at each listed size in two faces.
 */
#include "render/ui/DigitZero.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/text/Font.h"

namespace render {
namespace {

struct Ink {
    int left = 0, right = 0, bottom = 0, top = 0;  // pixels from the pen and the baseline
    int centre = 0;                                // coverage at the middle of the box
};

Ink InkOf(const engine::GlyphBitmap& bitmap) {
    // The box starts inside out, so the first pixel over 127 sets all four sides. right and top
    // are one past the ink: rows 2 to 5 of 10 give bottom 4 and top 8.
    Ink ink{bitmap.width, -1, bitmap.rows, -1, 0};
    for (int row = 0; row < bitmap.rows; ++row) {
        for (int column = 0; column < bitmap.width; ++column) {
            if (bitmap.coverage[static_cast<size_t>(row * bitmap.width + column)] > 127) {
                ink.left = std::min(ink.left, column);
                ink.right = std::max(ink.right, column + 1);
                ink.top = std::max(ink.top, bitmap.rows - row);
                ink.bottom = std::min(ink.bottom, bitmap.rows - row - 1);
            }
        }
    }
    // Heights count up and rows count down, so the middle is flipped back: (4 + 8) / 2 is 6, and
    // 10 - 6 - 1 is row 3. This must precede the shift to the baseline, as it indexes the bitmap.
    const int middleRow = bitmap.rows - (ink.bottom + ink.top) / 2 - 1;
    const int middleColumn = (ink.left + ink.right) / 2;
    ink.centre = bitmap.coverage[static_cast<size_t>(middleRow * bitmap.width + middleColumn)];
    const int baseline = bitmap.top - bitmap.rows;
    ink = {ink.left + bitmap.left, ink.right + bitmap.left, ink.bottom + baseline, ink.top + baseline,
           ink.centre};
    return ink;
}

// At every size the HUD and its popups write digits in, both zeros are a solid dot about half as
// tall as the digit one beside them, inside the zero's advance and above the baseline.
TEST(DigitZero, IsASolidDotHalfAsTallAsTheDigitOneAtEveryHudSize) {
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        const std::unique_ptr<engine::Font> font =
            engine::Font::Load(std::string(ZELBAR_ASSETS_DIR "/fonts/") + file);
        ASSERT_NE(font, nullptr) << file;
        for (const int size : {13, 20, 24, 26, 28, 30, 32, 40}) {
            const float one = font->Glyph(0x0661, size).height;
            for (const char32_t zero : {U'\u0660', U'\u06F0'}) {
                SCOPED_TRACE(std::string(file) + " at " + std::to_string(size) + " px, U+" +
                             (zero == U'\u0660' ? "0660" : "06F0"));
                ASSERT_TRUE(IsDigitZero(zero));
                const Ink ink = InkOf(RasterizeDigitZero(*font, zero, size));
                const float height = static_cast<float>(ink.top - ink.bottom);
                // The 4 px floor decides only while the one is under 10 px tall; a one of 20 px
                // allows 8 to 13.
                EXPECT_GE(height, std::max(4.0f, 0.4f * one));
                EXPECT_LE(height, 0.6f * one + 1.0f);
                EXPECT_GE(ink.right - ink.left, std::max(4, static_cast<int>(0.3f * one)));
                EXPECT_GT(ink.centre, 200) << "solid, unlike the loop of the digit five";
                EXPECT_GE(ink.left, 0);
                EXPECT_LE(ink.right, static_cast<int>(font->Glyph(zero, size).advance));
                EXPECT_GE(ink.bottom, 0) << "nothing below the baseline";
            }
        }
    }
    EXPECT_FALSE(IsDigitZero(U'0'));
    EXPECT_FALSE(IsDigitZero(U'\u0661'));
}

}  // namespace
}  // namespace render
