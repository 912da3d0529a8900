#pragma once
// A TrueType font loaded through FreeType, with the metrics of every glyph asked for cached per
// pixel size. Layout (TextGenerator) and the renderer read the same font, so what is measured is
// what is drawn; metrics come from the font file itself, in headless runs as well.
//
// Not thread-safe: fonts are used from the main thread only (the caches fill on first use).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/text/FontMetrics.h"
#include "engine/text/GlyphBitmap.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

class Font {
public:
    // Loads a font file; logs an error and returns nullptr when it cannot be read as a font.
    static std::unique_ptr<Font> Load(const std::string& path);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path_; }

    // Pixel sizes below 1 are measured at 1.
    const GlyphMetrics& Glyph(char32_t codePoint, int pixelSize) const;
    float Kerning(char32_t left, char32_t right, int pixelSize) const;
    const LineMetrics& Line(int pixelSize) const;

    GlyphBitmap Rasterize(char32_t codePoint, int pixelSize) const;

private:
    struct SizeCache {
        LineMetrics line;
        std::unordered_map<char32_t, GlyphMetrics> glyphs;
        std::unordered_map<std::uint64_t, float> kerning;
    };

    Font(std::string path, FT_LibraryRec_* library, FT_FaceRec_* face);

    SizeCache& CacheFor(int pixelSize) const;
    // FreeType measures at the face's current size; switching is cheap but not free.
    bool Select(int pixelSize) const;

    std::string path_;
    FT_LibraryRec_* library_;
    FT_FaceRec_* face_;
    bool hasKerning_;
    mutable int selectedSize_ = 0;
    mutable std::unordered_map<int, SizeCache> sizes_;
};

}  // namespace engine
