#pragma once
// The glyphs text is drawn with: each glyph rasterised by FreeType once per font and pixel size
// and packed into one coverage texture, row by row. When the texture is full it starts over
// empty (after `beforeReset`, so the caller can draw what still points into the old texels);
// a screen of text never comes near that, a language switch on a long session might.
// The Arabic-script digit zeros are drawn by DigitZero.h, not taken from the font.

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>

#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"
#include "render/ui/Texture.h"

namespace engine {
class Font;
}

namespace render {

struct AtlasGlyph {
    engine::Rect uv;       // y-up fractions of the atlas
    glm::ivec2 size{0};    // ink box in pixels; 0 for a glyph with no ink (a space)
    glm::ivec2 offset{0};  // ink left of the pen (x) and ink top above the baseline (y)
};

class GlyphAtlas {
public:
    static constexpr int kDefaultSize = 1024;

    explicit GlyphAtlas(std::function<void()> beforeReset, int size = kDefaultSize);

    const AtlasGlyph& Get(const engine::Font& font, char32_t codePoint, int pixelSize);
    const Texture& AtlasTexture() const { return texture_; }
    int Resets() const { return resets_; }

private:
    using Key = std::tuple<const engine::Font*, int, char32_t>;

    void Reset();

    std::function<void()> beforeReset_;
    Texture texture_;
    std::map<Key, AtlasGlyph> glyphs_;
    glm::ivec2 pen_{1, 1};  // the next free spot of the current row (a texel of gap around each glyph)
    int rowHeight_ = 0;
    int resets_ = 0;
};

}  // namespace render
