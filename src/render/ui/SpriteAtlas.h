#pragma once
// The sprites' pictures packed into a few large RGBA textures (pages), so a run of UI images
// with different sprites, and the plain rectangles between them, is one draw.
//
// Each picture sits in a cell aligned to kGutter texels, its edge texels repeated to the cell's
// border (at least kGutter of them on every side). A picture drawn smaller samples a smaller mip
// level, and the repeated edge keeps those samples from reaching a neighbour's texels, as
// clamping to the edge did for a texture of its own; the pages stop at the level where one texel
// covers a gutter (kMaxLevel), so no level mixes two cells. Cells are packed shelf by shelf.
// Pages are small because a software renderer keeps a whole page in memory from its first
// picture (1.4 MB with its levels): a level's HUD, its icons 128 texels a side, fits one. A
// picture larger than kLargestShared (the 256-texel figures, the store's pictures) gets a texture
// of its own instead, as it would leave most of a page empty. Pictures stay for the atlas's
// life (the sprites live for the run). Needs a current GL context.

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"
#include "render/Image.h"
#include "render/ui/Texture.h"

namespace render {

struct AtlasPicture {
    const Texture* page = nullptr;  // a shared page, or the picture's own texture
    engine::Rect uv;                // y-up fractions of the page
    glm::ivec2 size{0};             // in texels
};

class SpriteAtlas {
public:
    static constexpr int kPageSize = 512;
    static constexpr int kMaxLevel = 4;
    static constexpr int kGutter = 1 << kMaxLevel;
    static constexpr int kLargestShared = kPageSize / 2 - 2 * kGutter;

    // Where `image` went; an empty image gives an empty picture (no page).
    AtlasPicture Add(const Image& image);
    // A white texel to draw plain rectangles with from the same page as the pictures.
    const AtlasPicture& White();

private:
    struct Page {
        std::unique_ptr<Texture> texture;
        glm::ivec2 pen{0};  // the next free cell of the current shelf
        int shelfHeight = 0;
    };

    // A page with room for a cell of `cell` texels, and the cell's corner in it.
    Page& PageFor(glm::ivec2 cell, glm::ivec2& corner);

    std::vector<Page> pages_;
    std::vector<std::unique_ptr<Texture>> own_;  // the pictures too large to share a page
    AtlasPicture white_;
};

}  // namespace render
