/*
 * Checks UTF-8 decoding and what a font gives from its file: metrics, kerning, line height,
 * coverage bitmaps and load failures. The glyph tests share one font, loaded at first use, and
 * mostly compare relations and rough bounds, not exact pixel sizes.
 */
#include "engine/text/Font.h"

#include "engine/Log.h"
#include "engine/text/ShippedFont.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

TEST(Utf8, DecodesEveryLengthAndReplacesMalformedBytes) {
    const std::string text = "a\xC3\xA9\xD9\xBE\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é پ € 😀
    EXPECT_EQ(DecodeUtf8(text), (std::u32string{U'a', 0xE9, 0x067E, 0x20AC, 0x1F600}));
    // Encoding must give back the same bytes, for sequences of one to four bytes.
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);

    struct Case {
        std::string bytes;
        std::u32string decoded;
    };
    // A cut, overlong or surrogate sequence becomes one replacement character as a whole, and the
    // letter after it survives. 0xF8 starts no valid sequence, so there each of the five bytes is
    // replaced separately.
    const Case malformed[] = {
        {"\x80z", U"\uFFFDz"},        // stray continuation byte
        {"\xE2\x82z", U"\uFFFDz"},    // sequence cut short
        {"\xC0\xAF", U"\uFFFD"},      // overlong "/"
        {"\xED\xA0\x80", U"\uFFFD"},  // surrogate
        {"\xF8\x88\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : malformed) {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded) << c.bytes;
    }
}

TEST(Font, MeasuresGlyphsFromTheFontFile) {
    const Font* font = ShippedFont();
    ASSERT_NE(font, nullptr);
    const GlyphMetrics& a = font->Glyph(U'A', 32);
    EXPECT_GT(a.advance, 10.0f);
    EXPECT_FALSE(a.missing);
    EXPECT_EQ(&font->Glyph(U'A', 32), &a) << "metrics are cached per size";
    // Twice the size should give about twice the advance; 1.8 leaves room for rounding to pixels.
    EXPECT_GT(font->Glyph(U'A', 64).advance, 1.8f * a.advance);
    EXPECT_LT(font->Kerning(U'A', U'V', 32), 0.0f);
    EXPECT_GT(font->Line(32).lineHeight, 32.0f);

    // The font lacks the ae-with-hamza forms; the renderer composes them.
    EXPECT_TRUE(font->Glyph(0xFBA4, 32).missing);
    EXPECT_FALSE(font->Glyph(0xFBFD, 32).missing);
}

TEST(Font, RasterisesAGlyph) {
    const Font* font = ShippedFont();
    ASSERT_NE(font, nullptr);
    const GlyphBitmap bitmap = font->Rasterize(U'H', 32);
    ASSERT_GT(bitmap.width, 0);
    // One coverage value per pixel with no padding between rows, so pixel (x, y) is at y * width +
    // x.
    ASSERT_EQ(bitmap.coverage.size(), static_cast<size_t>(bitmap.width * bitmap.rows));
    EXPECT_GT(bitmap.top, 0);
    EXPECT_GT(*std::max_element(bitmap.coverage.begin(), bitmap.coverage.end()), 200);
}

TEST(Font, AFileThatIsNoFontLoadsAsNothingWithAnError) {
    CaptureLog log;
    EXPECT_EQ(Font::Load(ZELBAR_ASSETS_DIR "/fonts/LICENSE-DejaVu.txt"), nullptr);
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    // One error for each failed load, whether the file is of the wrong kind or absent.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace engine
