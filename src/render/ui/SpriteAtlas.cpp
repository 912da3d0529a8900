/*
 * Packs pictures into shared page textures and returns, for each one, the texture to bind and the
 * uv rectangle to sample. Add gives a large picture a texture of its own; a smaller one gets a
 * cell from PageFor, filled with the texels CellTexels lays out. The returned pictures hold bare
 * Texture pointers: these survive the growth of pages_ because unique_ptr owns each texture, but
 * not the atlas itself.
 */
#include "render/ui/SpriteAtlas.h"

#include <algorithm>
#include <cstdint>

namespace render {
namespace {

// The next multiple of kGutter: 33 gives 48, while 160 stays 160.
int RoundUpToGutter(int texels) {
    return (texels + SpriteAtlas::kGutter - 1) / SpriteAtlas::kGutter * SpriteAtlas::kGutter;
}

// The cell's texels: `image` in the middle, kGutter texels in from the top-left, and every texel
// around it a copy of the nearest edge texel.
std::vector<std::uint8_t> CellTexels(const Image& image, glm::ivec2 cell) {
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(cell.x) * static_cast<std::size_t>(cell.y) * 4);
    for (int y = 0; y < cell.y; ++y) {
        // For a picture 128 texels high, cell rows 0 to 16 read its row 0 and rows 143 to 159 its
        // row 127.
        const int from = std::clamp(y - SpriteAtlas::kGutter, 0, image.height - 1);
        for (int x = 0; x < cell.x; ++x) {
            const int column = std::clamp(x - SpriteAtlas::kGutter, 0, image.width - 1);
            std::copy_n(&image.rgba[(static_cast<std::size_t>(from) * image.width + column) * 4], 4,
                        &texels[(static_cast<std::size_t>(y) * cell.x + x) * 4]);
        }
    }
    return texels;
}

}  // namespace

AtlasPicture SpriteAtlas::Add(const Image& image) {
    if (image.Empty()) {
        return {};
    }
    const glm::ivec2 size(image.width, image.height);
    if (size.x > kLargestShared || size.y > kLargestShared) {
        own_.push_back(std::make_unique<Texture>(image));
        return AtlasPicture{own_.back().get(), engine::Rect{{0.0f, 0.0f}, {1.0f, 1.0f}}, size};
    }
    const glm::ivec2 cell(RoundUpToGutter(size.x + 2 * kGutter), RoundUpToGutter(size.y + 2 * kGutter));
    glm::ivec2 corner(0);
    Page& page = PageFor(cell, corner);
    page.texture->Write(corner, cell, CellTexels(image, cell).data());
    // Texel rows run from the top of the page down; the uv rectangle is y-up.
    const glm::vec2 scale = 1.0f / glm::vec2(page.texture->Size());
    const glm::ivec2 at = corner + kGutter;
    AtlasPicture picture;
    picture.page = page.texture.get();
    picture.size = size;
    // A 128-texel picture in a page's first cell covers rows 16 to 143, so its v starts at 1 -
    // 144/512 = 0.71875 and spans 0.25.
    picture.uv.min = {static_cast<float>(at.x) * scale.x, 1.0f - static_cast<float>(at.y + size.y) * scale.y};
    picture.uv.size = glm::vec2(size) * scale;
    return picture;
}

const AtlasPicture& SpriteAtlas::White() {
    if (white_.page == nullptr) {
        white_ = Add(Image{1, 1, {255, 255, 255, 255}});
        // Its middle: every sample of it, at any level, reads white.
        white_.uv.min += 0.5f * white_.uv.size;
        white_.uv.size = glm::vec2(0.0f);
    }
    return white_;
}

SpriteAtlas::Page& SpriteAtlas::PageFor(glm::ivec2 cell, glm::ivec2& corner) {
    if (!pages_.empty()) {
        Page& last = pages_.back();
        // Three 160-texel cells take a shelf to 480; a fourth would end at 640, so it starts a new
        // shelf at y = 160.
        if (last.pen.x + cell.x > kPageSize) {
            last.pen = {0, last.pen.y + last.shelfHeight};
            last.shelfHeight = 0;
        }
        if (last.pen.y + cell.y <= kPageSize) {
            corner = last.pen;
            last.pen.x += cell.x;
            last.shelfHeight = std::max(last.shelfHeight, cell.y);
            return last;
        }
    }
    // A shared cell is at most 256 texels a side, so it fits a fresh page. Earlier pages are not
    // tried again.
    Page fresh;
    fresh.texture = std::make_unique<Texture>(glm::ivec2(kPageSize), Texture::Format::Rgba, kMaxLevel);
    fresh.pen = {cell.x, 0};
    fresh.shelfHeight = cell.y;
    corner = glm::ivec2(0);
    pages_.push_back(std::move(fresh));
    return pages_.back();
}

}  // namespace render
