/*
 * Wraps one FreeType face and answers metric, kerning and bitmap requests for it at a given pixel
 * size. Load opens the library and the face, and the Font owns both until it is destroyed. Metric
 * requests go through CacheFor, which finds or creates the entry for that size, and FreeType is
 * asked only for what the entry lacks. The face has a single current size shared by these methods,
 * so Select must succeed before a glyph is loaded or measured.
 */
#include "engine/text/Font.h"

#include "engine/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

// FreeType gives these distances in 26.6 fixed point: 832 becomes 13.0 and 8 becomes 0.125.
float FromFixed(FT_Pos value) {
    return static_cast<float>(value) / 64.0f;
}

int ClampSize(int pixelSize) {
    return std::max(pixelSize, 1);
}

}  // namespace

std::unique_ptr<Font> Font::Load(const std::string& path) {
    FT_Library library = nullptr;
    if (const FT_Error error = FT_Init_FreeType(&library); error != 0) {
        Log::Error("Font", "FreeType did not start (error " + std::to_string(error) + ")");
        return nullptr;
    }
    FT_Face face = nullptr;
    if (const FT_Error error = FT_New_Face(library, path.c_str(), 0, &face); error != 0) {
        Log::Error("Font", "cannot load font '" + path + "' (FreeType error " + std::to_string(error) + ")");
        FT_Done_FreeType(library);
        return nullptr;
    }
    // A face holding only fixed-size bitmaps stops here, because Select later asks for arbitrary
    // pixel sizes.
    if (!FT_IS_SCALABLE(face)) {
        Log::Error("Font", "font '" + path + "' has no outlines");
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        return nullptr;
    }
    return std::unique_ptr<Font>(new Font(path, library, face));
}

Font::Font(std::string path, FT_LibraryRec_* library, FT_FaceRec_* face)
    : path_(std::move(path)), library_(library), face_(face), hasKerning_(FT_HAS_KERNING(face)) {}

Font::~Font() {
    // The face goes first: FT_Done_FreeType also destroys faces still open in the library, so the
    // reverse order would release this one twice.
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

const GlyphMetrics& Font::Glyph(char32_t codePoint, int pixelSize) const {
    SizeCache& cache = CacheFor(pixelSize);
    if (auto it = cache.glyphs.find(codePoint); it != cache.glyphs.end()) {
        return it->second;
    }
    GlyphMetrics metrics;
    metrics.glyphIndex = FT_Get_Char_Index(face_, codePoint);
    metrics.missing = metrics.glyphIndex == 0;
    // Index 0 is still loaded, so a missing character gets the metrics of the box drawn in its
    // place.
    if (Select(pixelSize) && FT_Load_Glyph(face_, metrics.glyphIndex, FT_LOAD_DEFAULT) == 0) {
        const FT_Glyph_Metrics& m = face_->glyph->metrics;
        metrics.advance = FromFixed(face_->glyph->advance.x);
        metrics.bearingX = FromFixed(m.horiBearingX);
        metrics.bearingY = FromFixed(m.horiBearingY);
        metrics.width = FromFixed(m.width);
        metrics.height = FromFixed(m.height);
    }
    // A failed load is cached as well, with zero metrics, and is not retried. The returned
    // reference survives later insertions, since unordered_map does not move its elements when it
    // rehashes.
    return cache.glyphs.emplace(codePoint, metrics).first->second;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) const {
    if (!hasKerning_) {
        return 0.0f;
    }
    SizeCache& cache = CacheFor(pixelSize);
    // The left character fills the high 32 bits, so order matters: 'A' then 'V' gives
    // 0x0000004100000056, a different key from 'V' then 'A'.
    const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
    if (auto it = cache.kerning.find(key); it != cache.kerning.end()) {
        return it->second;
    }
    float value = 0.0f;
    FT_Vector kerning{0, 0};
    // The nested Glyph calls work at the same pixel size, so the face is still set to it when
    // FT_Get_Kerning runs.
    if (Select(pixelSize) &&
        FT_Get_Kerning(face_, Glyph(left, pixelSize).glyphIndex, Glyph(right, pixelSize).glyphIndex,
                       FT_KERNING_DEFAULT, &kerning) == 0) {
        value = FromFixed(kerning.x);
    }
    cache.kerning.emplace(key, value);
    return value;
}

const LineMetrics& Font::Line(int pixelSize) const {
    return CacheFor(pixelSize).line;
}

GlyphBitmap Font::Rasterize(char32_t codePoint, int pixelSize) const {
    GlyphBitmap bitmap;
    if (!Select(ClampSize(pixelSize)) || FT_Load_Char(face_, codePoint, FT_LOAD_RENDER) != 0) {
        return bitmap;
    }
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& source = slot->bitmap;
    bitmap.width = static_cast<int>(source.width);
    bitmap.rows = static_cast<int>(source.rows);
    bitmap.left = slot->bitmap_left;
    bitmap.top = slot->bitmap_top;
    bitmap.coverage.resize(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.rows));
    // A negative pitch means FreeType stored the rows bottom-up.
    const int pitch = source.pitch;
    for (int row = 0; row < bitmap.rows; ++row) {
        const int sourceRow = pitch >= 0 ? row : bitmap.rows - 1 - row;
        // Rows are |pitch| bytes apart, which can exceed the width. With 3 rows and a pitch of -4,
        // output row 0 reads source row 2, at byte 8.
        const unsigned char* from = source.buffer + static_cast<std::ptrdiff_t>(sourceRow) * std::abs(pitch);
        std::copy(from, from + bitmap.width,
                  bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width);
    }
    return bitmap;
}

Font::SizeCache& Font::CacheFor(int pixelSize) const {
    pixelSize = ClampSize(pixelSize);
    auto [it, inserted] = sizes_.try_emplace(pixelSize);
    if (inserted && Select(pixelSize)) {
        const FT_Size_Metrics& m = face_->size->metrics;
        it->second.line = LineMetrics{FromFixed(m.ascender), FromFixed(m.descender), FromFixed(m.height)};
    }
    return it->second;
}

bool Font::Select(int pixelSize) const {
    pixelSize = ClampSize(pixelSize);
    // selectedSize_ starts at 0, which no clamped size equals, so the first call does reach
    // FreeType.
    if (pixelSize == selectedSize_) {
        return true;
    }
    if (const FT_Error error = FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)); error != 0) {
        Log::Error("Font", "cannot size font '" + path_ + "' to " + std::to_string(pixelSize) +
                               " px (FreeType error " + std::to_string(error) + ")");
        return false;
    }
    selectedSize_ = pixelSize;
    return true;
}

}  // namespace engine
