#pragma once
// The sprites' pictures packed into a few large RGBA textures (pages), so a run of UI images
// with different sprites, and the plain rectangles between them, is one draw.
//
// Each picture sits in a cell aligned to kGutter texels, its edge texels repeated to the cell's
// border (at least kGutter of them on every side). A picture drawn smaller samples a smaller mip
// level, and the repeated edge keeps those samples from reaching a neighbour's texels, as
// clamping to the edge did for a texture of its own; the pages stop at the level where one texel
// covers a gutter (kMaxLevel), so no level mixes two cells. Cells are packed shelf by shelf; a
// picture too large for a page gets a page of its own. Pictures stay for the atlas's life (the
// sprites live for the run). Pages are small because a software renderer keeps a whole page in
// memory from its first picture (1.4 MB with its levels): a level's HUD fits one. Needs a
// current GL context.

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"
#include "render/Image.h"
#include "render/ui/Texture.h"

namespace render {

struct AtlasPicture {
    const Texture* page = nullptr;
    engine::Rect uv;     // y-up fractions of the page
    glm::ivec2 size{0};  // in texels
};

class SpriteAtlas {
public:
    static constexpr int kPageSize = 512;
    static constexpr int kMaxLevel = 4;
    static constexpr int kGutter = 1 << kMaxLevel;

    // Where `image` went; an empty image gives an empty picture (no page).
    AtlasPicture Add(const Image& image);
    // A white texel to draw plain rectangles with from the same page as the pictures.
    const AtlasPicture& White();
    int Pages() const { return static_cast<int>(pages_.size()); }

private:
    struct Page {
        std::unique_ptr<Texture> texture;
        glm::ivec2 pen{0};  // the next free cell of the current shelf
        int shelfHeight = 0;
    };

    // A page with room for a cell of `cell` texels, and the cell's corner in it.
    Page& PageFor(glm::ivec2 cell, glm::ivec2& corner);

    std::vector<Page> pages_;
    AtlasPicture white_;
};

}  // namespace render
