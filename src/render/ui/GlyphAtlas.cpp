/*
 * Packs glyphs into one texture in rows, with pen_ marking the next spot and rowHeight_ the
 * tallest glyph of the current row. Get serves a known glyph from the map and otherwise
 * rasterises, places and uploads it, starting over through Reset when no row is left.
 */
#include "render/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/text/Font.h"
#include "render/ui/DigitZero.h"

namespace render {

GlyphAtlas::GlyphAtlas(std::function<void()> beforeReset, int size)
    : beforeReset_(std::move(beforeReset)), texture_({size, size}, Texture::Format::Coverage) {}

const AtlasGlyph& GlyphAtlas::Get(const engine::Font& font, char32_t codePoint, int pixelSize) {
    const Key key{&font, pixelSize, codePoint};
    if (auto found = glyphs_.find(key); found != glyphs_.end()) {
        return found->second;
    }
    const engine::GlyphBitmap bitmap = IsDigitZero(codePoint) ? RasterizeDigitZero(font, codePoint, pixelSize)
                                                              : font.Rasterize(codePoint, pixelSize);
    const glm::ivec2 atlas = texture_.Size();
    AtlasGlyph glyph;
    glyph.offset = {bitmap.left, bitmap.top};
    if (bitmap.width > 0 && bitmap.rows > 0) {
        if (bitmap.width + 2 > atlas.x || bitmap.rows + 2 > atlas.y) {
            engine::Log::Warning("GlyphAtlas", "a glyph of " + std::to_string(pixelSize) +
                                                   " pixels is larger than the atlas; it is not drawn");
            // The empty glyph is stored too, so the warning comes once per key until the next
            // reset.
            return glyphs_.emplace(key, AtlasGlyph{}).first->second;
        }
        // With a 1024 atlas, a glyph 10 wide at x 1015 would need 1026, so it opens a new row.
        if (pen_.x + bitmap.width + 1 > atlas.x) {
            pen_ = {1, pen_.y + rowHeight_ + 1};
            rowHeight_ = 0;
        }
        if (pen_.y + bitmap.rows + 1 > atlas.y) {
            // Afterwards the pen is at (1, 1), where the size check above guarantees room.
            Reset();
        }
        texture_.Write(pen_, {bitmap.width, bitmap.rows}, bitmap.coverage.data());
        glyph.size = {bitmap.width, bitmap.rows};
        // Texel rows run from the top of the atlas down; the uv rectangle is y-up.
        const glm::vec2 scale = 1.0f / glm::vec2(atlas);
        glyph.uv.min = {static_cast<float>(pen_.x) * scale.x,
                        1.0f - static_cast<float>(pen_.y + bitmap.rows) * scale.y};
        glyph.uv.size = glm::vec2(glyph.size) * scale;
        pen_.x += bitmap.width + 1;
        rowHeight_ = std::max(rowHeight_, bitmap.rows);
    }
    // Map references survive insertions but not Reset, so a caller must not keep one across a
    // later Get.
    return glyphs_.emplace(key, glyph).first->second;
}

void GlyphAtlas::Reset() {
    // Must run before the entries and the pen are reset, while the old texels are still in place.
    if (beforeReset_) {
        beforeReset_();
    }
    glyphs_.clear();
    pen_ = {1, 1};
    rowHeight_ = 0;
    ++resets_;
    engine::Log::Info("GlyphAtlas", "the glyph atlas is full and starts over");
}

}  // namespace render
