#pragma once
// A 2D texture on the GPU: RGBA pictures (sprites, icons) or one-channel coverage (the glyph
// atlas). Rows are uploaded from the top down, so a texture coordinate's t = 0 is the top row;
// the UI shader turns its y-up coordinates around.
//
// A mipmapped texture filled piece by piece (a page of the sprite atlas) rebuilds its smaller
// levels when it is next bound, once for all the pieces written since, not once per piece.

#include <cstdint>

#include <glm/vec2.hpp>

#include "render/Image.h"

namespace render {

class Texture {
public:
    enum class Format { Rgba, Coverage };

    // Filled with `image` (RGBA), with mipmaps for drawing it smaller than painted.
    explicit Texture(const Image& image);
    // To be filled with Write. One level only, cleared to zero; or, with `maxLevel` > 0, levels
    // down to 1/2^maxLevel of the size, left unset: its user writes every texel it samples (a
    // large page stays out of memory where nothing is written yet).
    Texture(glm::ivec2 size, Format format, int maxLevel = 0);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces a block of texels; `texels` holds size.x * size.y texels of the texture's format.
    void Write(glm::ivec2 at, glm::ivec2 size, const std::uint8_t* texels);
    // Binds the texture, its smaller levels brought up to date first.
    void Bind(int unit) const;

    glm::ivec2 Size() const { return size_; }
    Format TexelFormat() const { return format_; }

private:
    void Allocate(const std::uint8_t* texels, int maxLevel);

    unsigned id_ = 0;
    bool mipmapped_ = false;
    mutable bool mipsStale_ = false;  // Write changed level 0 since the levels were built
    glm::ivec2 size_{0};
    Format format_;
};

}  // namespace render
